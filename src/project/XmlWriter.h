#pragma once
// A small XML document builder for the files the editor generates ("Config.QVL", the
// project-tree file): elements and attributes only, attributes kept in the order they were
// first set, children in the order they were appended. The document is saved as UTF-8 on
// one line without a declaration, followed by CR LF.
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class CXmlWriter {
public:
    // An element of the document being built; owned by the writer, valid until the next
    // CreateDocument or the writer's end.
    class Element;

    CXmlWriter();
    ~CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;

    // Starts a new, empty document and opens the holder; earlier elements are dropped.
    void CreateDocument();
    bool IsOpen() const { return m_open; }

    // A new element, not yet in the document; none for an empty name or a closed holder.
    Element* CreateElement(const QString& name);
    // Sets an attribute; a name set before keeps its place and takes the new value. False when
    // the holder is closed or there is no element.
    bool SetAttribute(Element* element, const QString& name, const QString& value);
    // Appends the child to the parent's children. False when the holder is closed, either is
    // missing, the child already has a parent, or the child is the parent or one of its
    // ancestors.
    bool AppendChild(Element* parent, Element* child);

    // The element that Save writes as the document's root.
    void SetRoot(Element* root) { m_root = root; }
    Element* Root() const { return m_root; }

    // Closes the holder and writes the root element with everything appended below it to the
    // path, through a temporary file and a rename. False, with nothing written, for an empty
    // path, a closed holder, no root, or a failed write.
    bool Save(const QString& path);

    // The bytes Save would write for the root (empty without one).
    QByteArray ToBytes() const;

private:
    bool m_open = false;
    std::vector<std::unique_ptr<Element>> m_elements;
    Element* m_root = nullptr;
};

class CXmlWriter::Element {
public:
    explicit Element(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }
    const QList<QPair<QString, QString>>& Attributes() const { return m_attributes; }
    const std::vector<Element*>& Children() const { return m_children; }
    const Element* Parent() const { return m_parent; }

private:
    friend class CXmlWriter;
    QString m_name;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<Element*> m_children;
    Element* m_parent = nullptr;
};
