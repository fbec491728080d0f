/*
 * Builds a small XML tree in memory and writes it as one file. CreateDocument opens a document,
 * CreateElement makes elements owned by the writer, and SetAttribute and AppendChild link them.
 * Save writes the root element and closes the document, after which every edit is refused until
 * the next CreateDocument.
 */
#include "project/XmlWriter.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include "platform/AtomicFile.h"

namespace {

void WriteElement(QXmlStreamWriter& xml, const CXmlWriter::Element& element)
{
    xml.writeStartElement(element.Name());
    for (const auto& [name, value] : element.Attributes())
        xml.writeAttribute(name, value);
    for (const CXmlWriter::Element* child : element.Children())
        WriteElement(xml, *child);
    xml.writeEndElement();
}

// Walks up from element through its parents. AppendChild uses it so that no element ever becomes
// its own ancestor.
bool IsSelfOrAncestor(const CXmlWriter::Element* candidate, const CXmlWriter::Element* element)
{
    for (const CXmlWriter::Element* e = element; e; e = e->Parent()) {
        if (e == candidate)
            return true;
    }
    return false;
}

} // namespace

CXmlWriter::CXmlWriter() = default;
CXmlWriter::~CXmlWriter() = default;

void CXmlWriter::CreateDocument()
{
    m_root = nullptr;
    // Clearing the owned elements frees every element handed out for the previous document.
    m_elements.clear();
    m_open = true;
}

CXmlWriter::Element* CXmlWriter::CreateElement(const QString& name)
{
    if (!m_open || name.isEmpty())
        return nullptr;
    m_elements.push_back(std::make_unique<Element>(name));
    return m_elements.back().get();
}

bool CXmlWriter::SetAttribute(Element* element, const QString& name, const QString& value)
{
    if (!m_open || !element)
        return false;
    // A repeated attribute name replaces the value in place, keeping the attribute's first
    // position.
    for (auto& attribute : element->m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return true;
        }
    }
    element->m_attributes.append({name, value});
    return true;
}

bool CXmlWriter::AppendChild(Element* parent, Element* child)
{
    // Refused cases include a child that already has a parent, and appending A under its own
    // descendant B, which would form a loop.
    if (!m_open || !parent || !child || child->m_parent || IsSelfOrAncestor(child, parent))
        return false;
    child->m_parent = parent;
    parent->m_children.push_back(child);
    return true;
}

QByteArray CXmlWriter::ToBytes() const
{
    QByteArray bytes;
    if (!m_root)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(false);
    WriteElement(xml, *m_root);
    // A CRLF follows the root element; no XML declaration is written.
    buffer.write("\r\n");
    return bytes;
}

bool CXmlWriter::Save(const QString& path)
{
    if (path.isEmpty() || !m_open || !m_root)
        return false;
    // The document closes before the write, so even a failed save refuses further edits.
    m_open = false;
    return WriteFileAtomically(path, ToBytes());
}
