/*
 * Checks a writer that builds an element tree and serializes it, and the project config writer
 * that uses it to produce Config.QVL. The writer tests compare exact bytes, then parse them again
 * with QXmlStreamReader through Node, ReadNode and ParseRoot, so both the text and its meaning are
 * checked. The config tests write into a temporary work folder and read Config.QVL back as a Node
 * tree. For each setting they look at one child's attributes, including the angle worked out from
 * screen shape and headerWord and the optional keyboard colour element.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

#include "project/ProjectConfig.h"
#include "project/XmlWriter.h"
#include "support/Files.h"

namespace {

// An element as a reader sees it: its name, its attributes in document order and children.
struct Node {
    QString name;
    QStringList attributes; // "name=value"
    std::vector<Node> children;

    // Returns the first child with that name, or null. Later children with the same name cannot be
    // reached this way.
    const Node* Child(const QString& childName) const
    {
        for (const Node& c : children) {
            if (c.name == childName)
                return &c;
        }
        return nullptr;
    }
    QStringList ChildNames() const
    {
        QStringList names;
        for (const Node& c : children)
            names << c.name;
        return names;
    }
};

// Called with the reader on a start element. readNextStartElement returns false at this element's
// end tag, so the loop reads each child recursively and leaves the reader on that end tag.
Node ReadNode(QXmlStreamReader& xml)
{
    // Attributes are kept as "name=value" strings in document order, so a whole list can be
    // compared in one check.
    Node node{xml.name().toString(), {}, {}};
    for (const QXmlStreamAttribute& a : xml.attributes())
        node.attributes << a.name().toString() + u'=' + a.value().toString();
    while (xml.readNextStartElement())
        node.children.push_back(ReadNode(xml));
    return node;
}

// The document's root element, read up to its end tag; none when the reader fails before that.
std::optional<Node> ParseRoot(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // A document with no start element, or one that fails before it, gives no root.
    if (!xml.readNextStartElement())
        return std::nullopt;
    Node root = ReadNode(xml);
    // The reader must stop on the root's end tag without error. Anything after that end tag, such
    // as trailing bytes, is never read.
    if (xml.hasError() || !xml.isEndElement())
        return std::nullopt;
    return root;
}

// ---- the writer ----

TEST(XmlWriter, KeepsAttributesAndChildrenInTheOrderGiven)
{
    CXmlWriter xml;
    xml.CreateDocument();
    CXmlWriter::Element* root = xml.CreateElement(QStringLiteral("Project"));
    CXmlWriter::Element* group = xml.CreateElement(QStringLiteral("TNode"));
    CXmlWriter::Element* item = xml.CreateElement(QStringLiteral("TNode"));
    // Six attributes in an order that is neither alphabetical nor by length, so any reordering
    // would show.
    const char* names[] = {"w", "h", "angle", "zeta", "alpha", "Mid"};
    for (const char* n : names)
        ASSERT_TRUE(xml.SetAttribute(item, QLatin1String(n), QLatin1String(n).toString().toUpper()));
    // Setting h again changes its value but keeps it in second place.
    ASSERT_TRUE(xml.SetAttribute(item, QStringLiteral("h"), QStringLiteral("again"))); // keeps its place
    // A group is appended to its parent after its own children; attributes may come later.
    ASSERT_TRUE(xml.AppendChild(group, item));
    ASSERT_TRUE(xml.AppendChild(root, group));
    ASSERT_TRUE(xml.SetAttribute(group, QStringLiteral("name"), QStringLiteral("a<b & \"c\" > d")));
    ASSERT_TRUE(xml.SetAttribute(group, QStringLiteral("type"), QStringLiteral("256")));
    xml.SetRoot(root);

    const QByteArray bytes = xml.ToBytes();
    // The expected text has no XML declaration, escapes <, >, & and quotes in attribute values,
    // closes empty elements with "/>" and ends with CRLF.
    EXPECT_EQ(bytes,
              "<Project><TNode name=\"a&lt;b &amp; &quot;c&quot; &gt; d\" type=\"256\">"
              "<TNode w=\"W\" h=\"again\" angle=\"ANGLE\" zeta=\"ZETA\" alpha=\"ALPHA\" Mid=\"MID\"/>"
              "</TNode></Project>\r\n");
    const std::optional<Node> parsed = ParseRoot(bytes);
    ASSERT_TRUE(parsed);
    // Parsing must give back the original, unescaped value.
    EXPECT_EQ(parsed->children.at(0).attributes,
              QStringList({QStringLiteral("name=a<b & \"c\" > d"), QStringLiteral("type=256")}));
}

TEST(XmlWriter, WritesTextAsUtf8WithoutDeclaration)
{
    CXmlWriter xml;
    xml.CreateDocument();
    CXmlWriter::Element* root = xml.CreateElement(QStringLiteral("TNode"));
    xml.SetAttribute(root, QStringLiteral("name"), QString::fromUtf8("PG0001-\u4e3b\u9875"));
    xml.SetRoot(root);
    const QByteArray bytes = xml.ToBytes();
    // Non-ASCII text is written as raw UTF-8 bytes, not as character references.
    EXPECT_EQ(bytes, "<TNode name=\"PG0001-\xe4\xb8\xbb\xe9\xa1\xb5\"/>\r\n");
    const std::optional<Node> parsed = ParseRoot(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->attributes.at(0), QString::fromUtf8("name=PG0001-\u4e3b\u9875"));
}

TEST(XmlWriter, RefusesWorkWhenClosedAndBadLinks)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/tree.xml");
    CXmlWriter xml;
    // Calls fail until CreateDocument opens a document.
    EXPECT_EQ(xml.CreateElement(QStringLiteral("A")), nullptr); // no document yet

    xml.CreateDocument();
    // An empty element name is refused.
    EXPECT_EQ(xml.CreateElement(QString()), nullptr);
    CXmlWriter::Element* a = xml.CreateElement(QStringLiteral("A"));
    CXmlWriter::Element* b = xml.CreateElement(QStringLiteral("B"));
    CXmlWriter::Element* c = xml.CreateElement(QStringLiteral("C"));
    EXPECT_FALSE(xml.SetAttribute(nullptr, QStringLiteral("x"), QStringLiteral("1")));
    // An element cannot be made its own child.
    EXPECT_FALSE(xml.AppendChild(a, a));
    EXPECT_TRUE(xml.AppendChild(a, b));
    EXPECT_TRUE(xml.AppendChild(b, c));
    EXPECT_FALSE(xml.AppendChild(c, a)); // would close a loop
    EXPECT_FALSE(xml.AppendChild(a, c)); // already has a parent

    // Save needs a root and a non-empty path, and the document stays open after either failure.
    EXPECT_FALSE(xml.Save(path)); // no root set
    xml.SetRoot(a);
    EXPECT_FALSE(xml.Save(QString()));
    EXPECT_TRUE(xml.IsOpen());
    ASSERT_TRUE(xml.Save(path));
    // Nested empty elements are written with no whitespace between them.
    EXPECT_EQ(ReadFile(path), "<A><B><C/></B></A>\r\n");

    // Save closes the holder.
    EXPECT_FALSE(xml.IsOpen());
    // After a Save, every change and a second Save fail until CreateDocument is called again.
    EXPECT_FALSE(xml.SetAttribute(a, QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(xml.AppendChild(a, xml.CreateElement(QStringLiteral("D"))));
    EXPECT_FALSE(xml.Save(path));

    // A path that cannot be written is a failure, and nothing is left behind.
    xml.CreateDocument();
    xml.SetRoot(xml.CreateElement(QStringLiteral("A")));
    // Save does not create missing folders for the file it writes.
    EXPECT_FALSE(xml.Save(tmp.path() + QStringLiteral("/missing/tree.xml")));
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/missing")));
}

// ---- "Config.QVL" ----

class ConfigFileTest : public ::testing::Test {
protected:
    // These paths sit under work_0.tmp in the temporary folder, and nothing exists there until a
    // test writes.
    QString Resource() const { return tmp.path() + QStringLiteral("/work_0.tmp/Resource/"); }
    QString Output() const { return tmp.path() + QStringLiteral("/work_0.tmp/Output/QPNL/"); }
    QString ConfigQvl() const { return Output() + QStringLiteral("Config.QVL"); }
    void PutKeyboardIni(const QByteArray& text)
    {
        QDir().mkpath(Resource());
        WriteFile(Resource() + QStringLiteral("kb_color.ini"), text);
    }
    // Writes Config.QVL and returns its parsed root. On failure it records the failure and returns
    // an empty Node, so later checks fail instead of crashing.
    Node Write(int width = 800, int height = 480)
    {
        EXPECT_TRUE(config.WriteConfigFile(width, height, Resource(), Output()));
        std::optional<Node> root = ParseRoot(ReadFile(ConfigQvl()));
        EXPECT_TRUE(root);
        return root.value_or(Node{});
    }
    // Returns the named child's attributes joined by commas, or "(none)" when the child is missing
    // or has no attributes.
    QString Attribute(int width, int height, const QString& element)
    {
        const Node root = Write(width, height);
        const Node* e = root.Child(element);
        return e && !e->attributes.isEmpty() ? e->attributes.join(u',') : QStringLiteral("(none)");
    }

    QTemporaryDir tmp;
    CProjectConfig config;
};

// The exact file for 800 × 480 with the settings of a fresh CProjectConfig: fourteen children in
// fixed order, no declaration, and CRLF at the end.
const QByteArray kDefaultConfigQvl =
    "<Config><Screen w=\"800\" h=\"480\" angle=\"0\"/><START Pg=\"PG0000.QVL\"/><BKL Lv=\"63\"/>"
    "<BUZ Ln=\"10\"/><DIM Tm=\"600\" Lv=\"12\"/><TPI RtpDly=\"0\" RtpSpd=\"0\"/><RTC DisCal=\"0\"/>"
    "<BUAD bps=\"0\"/><CRC En=\"0\"/><HEAD1 Value=\"165\"/><HEAD2 Value=\"90\"/>"
    "<TPKLOCK Value=\"0\"/><CMD_PROMPT Value=\"1\"/><Device ID=\"1\"/></Config>\r\n";

TEST_F(ConfigFileTest, WritesTheDefaultsExactly)
{
    ASSERT_TRUE(config.WriteConfigFile(800, 480, Resource(), Output())); // creates the folders
    const QByteArray bytes = ReadFile(ConfigQvl());
    EXPECT_EQ(bytes, kDefaultConfigQvl);
    const std::optional<Node> root = ParseRoot(bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ChildNames(),
              QStringList({"Screen", "START", "BKL", "BUZ", "DIM", "TPI", "RTC", "BUAD", "CRC", "HEAD1",
                           "HEAD2", "TPKLOCK", "CMD_PROMPT", "Device"}));
}

TEST_F(ConfigFileTest, StillParsesAfterTheBuildZeroesTheLastTwoBytes)
{
    ASSERT_TRUE(config.WriteConfigFile(800, 480, Resource(), Output()));
    QByteArray bytes = ReadFile(ConfigQvl());
    // Zeroing the trailing CRLF leaves the document unchanged up to </Config>, and ParseRoot stops
    // reading at that end tag.
    bytes[bytes.size() - 1] = '\0';
    bytes[bytes.size() - 2] = '\0';
    EXPECT_TRUE(bytes.chopped(2).endsWith("</Config>"));
    const std::optional<Node> root = ParseRoot(bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->children.size(), 14u);
}

TEST_F(ConfigFileTest, AngleFollowsShapeAndMounting)
{
    struct Case {
        int width, height;
        quint32 headerWord;
        const char* screen;
    };
    // A wide screen gives angle 0, or 180 when headerWord has 0x01000000 set. A tall screen gives
    // 90, or 270 with 0x80000000 set. A square screen counts as wide.
    const Case cases[] = {
        {800, 480, 0x0000A55A, "w=800,h=480,angle=0"},
        {800, 480, 0x0100A55A, "w=800,h=480,angle=180"},
        {480, 800, 0x0000A55A, "w=480,h=800,angle=90"},
        {480, 800, 0x8000A55A, "w=480,h=800,angle=270"},
        {480, 480, 0x0000A55A, "w=480,h=480,angle=0"},
        {480, 480, 0x0100A55A, "w=480,h=480,angle=180"},
        {-1, 480, 0, "w=-1,h=480,angle=0"}, // compared unsigned: a huge width
    };
    for (const Case& c : cases) {
        // headerWord is not reset between cases, so each case sets it itself.
        config.headerWord = c.headerWord;
        EXPECT_EQ(Attribute(c.width, c.height, QStringLiteral("Screen")), QLatin1String(c.screen)) << c.screen;
    }
}

TEST_F(ConfigFileTest, MapsSettingsToModuleCodes)
{
    struct Case {
        const char* element;
        std::function<void(CProjectConfig&)> set;
        const char* expected;
    };
    // START keeps at most ten characters, and a short name like "PG0" falls back to PG0000.QVL.
    // Baud rates map to codes 1 to 6, with an unlisted rate given 6. rtcMode 0 becomes 1, 2 stays
    // 2, and others become 0. HEAD1 and HEAD2 take bits 8–15 and 0–7 of headerWord, so 0x12 gives
    // 18 and 0x34 gives 52. Any nonzero prompt setting writes 1.
    const Case cases[] = {
        {"START", [](CProjectConfig& c) { c.startPage = QStringLiteral("PG0012.QVL"); }, "Pg=PG0012.QVL"},
        {"START", [](CProjectConfig& c) { c.startPage = QStringLiteral("PG0012-intro"); }, "Pg=PG0012-int"},
        {"START", [](CProjectConfig& c) { c.startPage = QStringLiteral("PG0"); }, "Pg=PG0000.QVL"},
        {"START", [](CProjectConfig& c) { c.startPage = QStringLiteral("PG0001"); }, "Pg=PG0001"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 4800; }, "bps=1"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 9600; }, "bps=2"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 19200; }, "bps=3"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 38400; }, "bps=4"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 57600; }, "bps=5"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 115200; }, "bps=6"},
        {"BUAD", [](CProjectConfig& c) { c.baudRate = 1200; }, "bps=6"},
        {"RTC", [](CProjectConfig& c) { c.rtcMode = 0; }, "DisCal=1"},
        {"RTC", [](CProjectConfig& c) { c.rtcMode = 2; }, "DisCal=2"},
        {"RTC", [](CProjectConfig& c) { c.rtcMode = 7; }, "DisCal=0"},
        {"HEAD1", [](CProjectConfig& c) { c.headerWord = 0xFF001234; }, "Value=18"},
        {"HEAD2", [](CProjectConfig& c) { c.headerWord = 0xFF001234; }, "Value=52"},
        {"TPKLOCK", [](CProjectConfig& c) { c.headerWord = 0x0001A55A; }, "Value=1"},
        {"TPKLOCK", [](CProjectConfig& c) { c.headerWord = 0xFF00A55A; }, "Value=0"},
        {"CMD_PROMPT", [](CProjectConfig& c) { c.commandPrompt = 5; }, "Value=1"},
        {"CMD_PROMPT", [](CProjectConfig& c) { c.commandPrompt = 0; }, "Value=0"},
        {"CRC", [](CProjectConfig& c) { c.crcEnable = 1; }, "En=1"},
        {"Device", [](CProjectConfig& c) { c.slaveAddress = 247; }, "ID=247"},
    };
    for (const Case& c : cases) {
        // SetDefaults undoes the previous case, so each case changes exactly one setting.
        config.SetDefaults();
        c.set(config);
        EXPECT_EQ(Attribute(800, 480, QLatin1String(c.element)), QLatin1String(c.expected))
            << c.element << " " << c.expected;
    }
}

TEST_F(ConfigFileTest, KeyboardElementOnlyForAnAcceptedColourFile)
{
    // No file, then a rejected one: exactly the 14 fixed children.
    EXPECT_EQ(Write().children.size(), 14u);
    // A file whose section is written [kb_skin] and holds only UA is rejected, so no keyboard
    // element is added.
    PutKeyboardIni("[kb_skin]\r\nUA=FF0000\r\n");
    EXPECT_EQ(Write().children.size(), 14u);

    // An empty file: the keyboard element with the current colours.
    PutKeyboardIni("");
    Node root = Write();
    ASSERT_EQ(root.children.size(), 15u);
    // The keyboard element comes last, after the fourteen fixed children.
    const Node& kbc = root.children.back();
    EXPECT_EQ(kbc.name, QStringLiteral("KBC"));
    EXPECT_EQ(kbc.attributes, QStringList({"BKG=0", "IWIN=0"}));
    EXPECT_EQ(kbc.ChildNames(), QStringList({"UP", "DN"}));
    EXPECT_EQ(kbc.children[0].attributes, QStringList({"A=0", "B=0", "C=0", "D=0", "E=0", "F=0", "G=0", "T=0"}));

    // Colours from the file, red in the low byte.
    PutKeyboardIni("[KB_SKIN]\r\nBKG=0000FF\r\nIWIN=000001\r\nUA=FF0000\r\nUT=00FF00\r\nDA=000080\r\nDT=010203\r\n");
    root = Write();
    const Node* kb = root.Child(QStringLiteral("KBC"));
    ASSERT_TRUE(kb);
    // Each colour is read as RRGGBB hex and stored with red in the low byte. BKG 0000FF becomes
    // 0xFF0000 = 16711680, IWIN 000001 becomes 65536, UT 00FF00 stays 65280, and DT 010203 becomes
    // 0x030201 = 197121. UA and UT fill UP, and DA and DT fill DN.
    EXPECT_EQ(kb->attributes, QStringList({"BKG=16711680", "IWIN=65536"}));
    EXPECT_EQ(kb->children[0].attributes, QStringList({"A=255", "B=0", "C=0", "D=0", "E=0", "F=0", "G=0", "T=65280"}));
    EXPECT_EQ(kb->children[1].attributes,
              QStringList({"A=8388608", "B=0", "C=0", "D=0", "E=0", "F=0", "G=0", "T=197121"}));
}

TEST_F(ConfigFileTest, ReportsAnOutputFolderThatCannotBeMade)
{
    QDir().mkpath(tmp.path() + QStringLiteral("/work_0.tmp"));
    WriteFile(tmp.path() + QStringLiteral("/work_0.tmp/Output"), "x"); // a file in the way
    // The output folder cannot be created where a file of that name is in the way, so the write
    // fails.
    EXPECT_FALSE(config.WriteConfigFile(800, 480, Resource(), Output()));
}

} // namespace
