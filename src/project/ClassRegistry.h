#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <vector>

#include "project/ArchiveObject.h"

// The run-time class records of the archivable classes: name, schema, factory, and whether
// a record of the class can stand in a list (elements, page events, VP entries, table entries,
// addresses, memory blocks, animation packages). Roots and containers (the project, its
// settings, its tables, a page's element table) cannot: a list the system only carries refuses
// them. Filled once at start-up (RegisterArchiveClasses), read-only afterwards.
struct ArchiveClassInfo {
    QByteArray name;
    quint16 schema = 0;
    std::function<std::unique_ptr<CObject>()> create;
    bool listItem = false;
};

// A class whose records stand in lists declares `static constexpr bool kListItem = true;`.
template <class T>
concept ArchiveListItem = T::kListItem;

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    void Register(const QByteArray& name, quint16 schema, std::function<std::unique_ptr<CObject>()> create,
                  bool listItem = false);

    template <class T>
    void Register(quint16 schema = 0)
    {
        Register(QByteArray(T::kClassName), schema, [] { return std::unique_ptr<CObject>(new T()); },
                 ArchiveListItem<T>);
    }

    // Exact, case-sensitive lookup; none when the name is not registered.
    const ArchiveClassInfo* Find(QByteArrayView name) const;

private:
    std::vector<ArchiveClassInfo> m_classes;
};
