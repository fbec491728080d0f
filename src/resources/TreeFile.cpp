#include "resources/TreeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <optional>
#include <unordered_map>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/PathComponent.h"
#include "project/PagesTable.h"
#include "project/Table.h"
#include "project/VpMemory.h"
#include "project/XmlWriter.h"
#include "resources/DefaultTree.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/VpLabels.h"

namespace {

const QString kRootElement = QStringLiteral("Project");
const QString kNodeElement = QStringLiteral("TNode");
const QString kNameAttribute = QStringLiteral("name");
const QString kTypeAttribute = QStringLiteral("type");
constexpr int kLastVersionWithoutTimers = 316;
// Deeper nesting than any tree the editor makes; a file nested deeper is refused.
constexpr int kMaxDepth = 512;

// ---------------------------------------------------------------- writer

// `modbusItems`: the items shown in the Modbus form, each with its rule back to the linear form.
using ModbusItems = std::unordered_map<const CTreeNode*, VpLabel::Rule>;

TreeFileNode SnapshotNode(const CTreeNode& node, bool chinese, const ModbusItems& modbusItems)
{
    TreeFileNode stored{node.Label(), node.Kind(), {}};
    if (chinese) {
        if (const auto root = CategoryRootOfKind(node.Kind()))
            stored.name = QString::fromUtf16(CategoryRootData(*root).english);
    }
    if (const auto item = modbusItems.find(&node); item != modbusItems.end())
        stored.name = VpLabel::ToLinear(stored.name, item->second);
    stored.children.reserve(node.Children().size());
    for (const auto& child : node.Children())
        stored.children.push_back(SnapshotNode(*child, chinese, modbusItems));
    return stored;
}

void AppendNodes(CXmlWriter& xml, CXmlWriter::Element* parent, const std::vector<TreeFileNode>& nodes)
{
    for (const TreeFileNode& node : nodes) {
        CXmlWriter::Element* element = xml.CreateElement(kNodeElement);
        xml.SetAttribute(element, kNameAttribute, node.name);
        xml.SetAttribute(element, kTypeAttribute, QString::number(node.type));
        xml.AppendChild(parent, element);
        AppendNodes(xml, element, node.children);
    }
}

void BuildDocument(CXmlWriter& xml, const std::vector<TreeFileNode>& roots)
{
    xml.CreateDocument();
    CXmlWriter::Element* project = xml.CreateElement(kRootElement);
    xml.SetRoot(project);
    AppendNodes(xml, project, roots);
}

// ---------------------------------------------------------------- parser

// A node as read: valid when it had a label and a decimal kind in its first two attributes.
struct ReadNode {
    bool valid = false;
    QString label;
    int kind = 0;
    std::vector<ReadNode> children;
};

std::optional<int> DecimalKind(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

ReadNode NodeFromAttributes(const QXmlStreamAttributes& attributes)
{
    // The reader goes by position: the first attribute is the label, the second the kind.
    ReadNode node;
    if (attributes.size() < 2)
        return node;
    const std::optional<int> kind = DecimalKind(attributes[1].value());
    if (!kind)
        return node;
    node.valid = true;
    node.label = attributes[0].value().toString();
    node.kind = *kind;
    return node;
}

// Reads the element children up to the end of the current element. False on a parse error or
// a nesting deeper than kMaxDepth.
bool ReadChildren(QXmlStreamReader& xml, std::vector<ReadNode>& children, int depth)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (depth >= kMaxDepth)
                return false;
            ReadNode node = NodeFromAttributes(xml.attributes());
            if (!ReadChildren(xml, node.children, depth + 1))
                return false;
            children.push_back(std::move(node));
            break;
        }
        case QXmlStreamReader::EndElement:
            return true;
        default:
            break; // text, comments, processing instructions
        }
    }
    return false;
}

// The element children of the document's root element; none when the file is not well formed.
std::optional<std::vector<ReadNode>> ParseTreeFile(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        return std::nullopt;
    std::vector<ReadNode> nodes;
    if (!ReadChildren(xml, nodes, 1))
        return std::nullopt;
    // Whatever follows the root element must be well formed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return nodes;
}

// ---------------------------------------------------------------- loader

// Whether a page's file lies in the pages folder. Only a key that is one path component names
// a file, only a regular file counts, and a folder that cannot be listed proves nothing.
class PageFileProbe {
public:
    explicit PageFileProbe(const QString& folder) : m_folder(folder)
    {
        const QFileInfo info(folder);
        m_listable = !folder.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
        if (m_listable)
            m_files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // True only when the page file is known to be missing.
    bool IsMissing(const QString& label) const
    {
        const QString key = label.left(CTable::kKeyLength);
        if (!m_listable || !IsSinglePathComponent(key))
            return false;
        return !m_files.contains(key) || !QFileInfo(QDir(m_folder).filePath(key)).isFile();
    }

private:
    QString m_folder;
    bool m_listable = false;
    QStringList m_files;
};

class TreeLoader {
public:
    TreeLoader(CResourceTree& tree, const TreeLoadContext& context)
        : m_tree(tree), m_context(context), m_pageFiles(context.pagesFolder)
    {
    }

    void Load(const ReadNode& first)
    {
        CResourceTree::BulkChange bulk(m_tree);
        m_tree.RemoveAll();
        LoadNode(nullptr, first);
        AddMissingN16Root();
        AddMissingUsrBinRoot();
        if (CTreeNode* root = m_tree.FirstRoot())
            m_tree.SetExpanded(root, true);
    }

private:
    bool OldFormat() const { return m_context.preUpgradeVersion <= kLastVersionWithoutTimers; }

    void NoteKind(CTreeNode* parent, int kind)
    {
        using namespace NodeKind;
        switch (kind) {
        case kN16Root:
            m_sawN16Root = true;
            break;
        case kUsrBinRoot:
            m_sawUsrBinRoot = true;
            m_systemRegistersPending = true;
            break;
        case kN32Root:
            m_addTimers = true;
            break;
        case kStringRoot:
            m_variablesForN16 = parent;
            m_variablesForSystemRegisters = parent;
            break;
        case kBufferVp:
            m_stringRoot = parent;
            break;
        case kVariablesRoot:
            m_projectRoot = parent;
            break;
        case kBitmapRoot:
            m_variablesForUsrBin = parent;
            break;
        default:
            break;
        }
    }

    // A page whose file is missing leaves the tree and the pages table.
    bool DropMissingPage(const QString& label)
    {
        if (!m_pageFiles.IsMissing(label))
            return false;
        if (m_context.pages && !label.isEmpty())
            m_context.pages->DeletePage(label, m_context.pagesFolder);
        WriteOutputLine(uiFormat(ui().strCheckPageFileMissing, qUtf8Printable(label)));
        return true;
    }

    void LoadNode(CTreeNode* parent, const ReadNode& node)
    {
        if (!node.valid)
            return; // skipped with its subtree
        const int kind = node.kind;
        NoteKind(parent, kind);
        if (kind == NodeKind::kPage && DropMissingPage(node.label))
            return;

        const QString label = LoadedNodeLabel(node.label, kind, m_context.uiLanguage);
        const int image = NodeImageOf(kind, m_context.hasPassword);
        const bool sorted = kind == NodeKind::kN32Vp || kind == NodeKind::kN64Vp || kind == NodeKind::kN16Vp;
        CTreeNode* item = sorted ? m_tree.InsertSorted(parent, label, kind, image)
                                 : m_tree.Append(parent, label, kind, image);

        if (m_addTimers) {
            m_addTimers = false;
            if (OldFormat())
                AppendTimers(m_tree, item);
        }
        m_tree.RecordRoot(item);
        AddSystemRegistersWhenDue();

        for (const ReadNode& child : node.children)
            LoadNode(item, child);
    }

    // Older projects get the system registers as the last child of Variables(VP), once the user
    // bin root (which follows Variables(VP)) has been read.
    void AddSystemRegistersWhenDue()
    {
        if (!m_variablesForSystemRegisters || !m_systemRegistersPending)
            return;
        m_systemRegistersPending = false;
        if (OldFormat()) {
            CTreeNode* registers =
                m_tree.Append(m_variablesForSystemRegisters, QString::fromUtf16(u"System Registers"),
                              NodeKind::kSystemRegistersRoot, NodeImage::kSystemRegisters);
            AppendTimerControls(m_tree, registers);
        }
        m_variablesForSystemRegisters = nullptr;
    }

    void AddMissingN16Root()
    {
        if (m_sawN16Root || !m_variablesForN16 || !m_stringRoot)
            return;
        m_tree.InsertAfter(m_variablesForN16, m_stringRoot, QString::fromUtf16(u"16 Bit Number Variables"),
                           NodeKind::kN16Root, NodeImage::kN16Root);
    }

    void AddMissingUsrBinRoot()
    {
        if (m_sawUsrBinRoot || !m_projectRoot || !m_variablesForUsrBin)
            return;
        m_tree.InsertAfter(m_projectRoot, m_variablesForUsrBin, QStringLiteral("USR.BIN"), NodeKind::kUsrBinRoot,
                           NodeImage::kUsrBinRoot);
    }

    CResourceTree& m_tree;
    const TreeLoadContext& m_context;
    PageFileProbe m_pageFiles;
    // The working state of one read. Items recorded here were inserted by this read.
    bool m_sawN16Root = false;
    bool m_sawUsrBinRoot = false;
    bool m_addTimers = false;
    bool m_systemRegistersPending = false;
    CTreeNode* m_variablesForN16 = nullptr;
    CTreeNode* m_stringRoot = nullptr;
    CTreeNode* m_projectRoot = nullptr;
    CTreeNode* m_variablesForUsrBin = nullptr;
    CTreeNode* m_variablesForSystemRegisters = nullptr;
};

bool RefuseTreeFile(const QString& path)
{
    WriteOutputLine(uiFormat(ui().strCheckTreeFileUnreadable, qUtf8Printable(QFileInfo(path).fileName())));
    return false;
}

} // namespace

std::vector<TreeFileNode> TreeFileSnapshot(const CResourceTree& tree, int uiLanguage, int addressDisplayMode)
{
    std::vector<TreeFileNode> roots;
    const CTreeNode* first = tree.FirstRoot();
    if (!first || !first->HasChildren())
        return roots;
    const bool chinese = uiLanguage == kLanguageChinese;
    const ModbusItems modbusItems =
        addressDisplayMode == VpMemory::kModbusDisplay ? DisplayedVpItems(tree) : ModbusItems();
    for (int row = 0; row < tree.TopLevelCount(); ++row)
        roots.push_back(SnapshotNode(*tree.TopLevel(row), chinese, modbusItems));
    return roots;
}

QByteArray TreeFileBytes(const std::vector<TreeFileNode>& roots)
{
    CXmlWriter xml;
    BuildDocument(xml, roots);
    return xml.ToBytes();
}

bool WriteTreeFile(const std::vector<TreeFileNode>& roots, const QString& path)
{
    if (roots.empty())
        return true;
    CXmlWriter xml;
    BuildDocument(xml, roots);
    return xml.Save(path);
}

QString LoadedNodeLabel(const QString& label, int kind, int uiLanguage)
{
    if (uiLanguage == kLanguageChinese) {
        if (const auto root = CategoryRootOfKind(kind))
            return CMultilingual::Table(kLanguageChinese).*(CategoryRootData(*root).member);
    }
    return label;
}

bool LoadTreeFromXml(CResourceTree& tree, const QString& path, const TreeLoadContext& context)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return RefuseTreeFile(path);
    const std::optional<std::vector<ReadNode>> nodes = ParseTreeFile(file.readAll());
    // Only the first node is read: the project root with everything below it.
    if (!nodes || nodes->empty() || !nodes->front().valid)
        return RefuseTreeFile(path);
    TreeLoader(tree, context).Load(nodes->front());
    return true;
}
