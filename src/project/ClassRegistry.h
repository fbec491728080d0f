#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <vector>

#include "project/ArchiveObject.h"

// The run-time class records of the archivable classes: name, schema and factory.
// Filled once at start-up (RegisterArchiveClasses), read-only afterwards.
struct ArchiveClassInfo {
    QByteArray name;
    quint16 schema = 0;
    std::function<std::unique_ptr<CObject>()> create;
};

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    void Register(const QByteArray& name, quint16 schema, std::function<std::unique_ptr<CObject>()> create);

    template <class T>
    void Register(quint16 schema = 0)
    {
        Register(QByteArray(T::kClassName), schema, [] { return std::unique_ptr<CObject>(new T()); });
    }

    // Exact, case-sensitive lookup; none when the name is not registered.
    const ArchiveClassInfo* Find(QByteArrayView name) const;

private:
    std::vector<ArchiveClassInfo> m_classes;
};
