/*
 * Keeps the registered classes in one vector, searched linearly by exact name.
 */
#include "project/ClassRegistry.h"

ClassRegistry& ClassRegistry::Instance()
{
    // Created on the first call and shared by every caller.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Register(const QByteArray& name, quint16 schema, std::function<std::unique_ptr<CObject>()> create,
                             bool listItem)
{
    // Registering a name again replaces its record in place, so each name appears once.
    for (ArchiveClassInfo& info : m_classes) {
        if (info.name == name) {
            info.schema = schema;
            info.create = std::move(create);
            info.listItem = listItem;
            return;
        }
    }
    m_classes.push_back({name, schema, std::move(create), listItem});
}

const ArchiveClassInfo* ClassRegistry::Find(QByteArrayView name) const
{
    // The returned pointer points into m_classes and holds only while no new class is appended.
    for (const ArchiveClassInfo& info : m_classes) {
        if (QByteArrayView(info.name) == name)
            return &info;
    }
    return nullptr;
}
