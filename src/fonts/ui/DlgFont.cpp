/*
 * Lists the project's font rows in a table and lets the user pick, build or remove the font of a
 * slot row through a context menu. Each row's id cell holds a tag under kTagRole, and only rows
 * tagged FontSettingRow::kSlotTag get the menu or enable the hidden Remove button. A new font
 * comes from CDlgFontChoice or CDlgFontMaker and passes through AssignFont, which writes the slot
 * in the library, updates the face cells of the row and its pair row, and posts a refill message
 * to the host. AfterNewFont then swaps the old font out of the pages and may prompt for the ASCII
 * partner slot.
 */
#include "fonts/ui/DlgFont.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSetting.h"
#include "fonts/FontSettingHost.h"
#include "fonts/ui/DlgFontChoice.h"
#include "fonts/ui/DlgFontMaker.h"
#include "fonts/ui/DlgImportFont.h"
#include "fonts/ui/FontDialogSeams.h"
#include "platform/WindowMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// kColumnCount must stay last: it sizes the table, kColumnWidths and the per-row text array, so a
// new column needs a width and a row text in the same order.
enum Column { kId, kType, kWidth, kHeight, kFace, kHalfId, kColumnCount };
constexpr std::array<int, kColumnCount> kColumnWidths{70, 150, 50, 50, 400, 110};
// The tag sits only on the id cell, and every tag check reads it from column kId.
constexpr int kTagRole = Qt::UserRole;

const QString kAsciiQuestion = QStringLiteral("Please select an ASCII font.");
const QString kAsciiCaption = QStringLiteral("Select ASCII font");

} // namespace

CDlgFont::CDlgFont(CFontLibrary& library, IFontSettingHost& host, QWidget* parent)
    : QDialog(parent)
    , m_library(library)
    , m_host(host)
    , m_list(new QTableWidget(0, kColumnCount, this))
    , m_remove(new QPushButton(QStringLiteral("Remove"), this))
    , m_import(new QPushButton(QStringLiteral("Import font "), this))
    , m_close(new QPushButton(ui().strDlgClose, this))
{
    const UiTexts& t = ui();
    setWindowTitle(t.strTipFontSetting);
    m_list->setHorizontalHeaderLabels(
        {t.strDlgFontID, t.strDlgFontType, t.strDlgWidth, t.strDlgHeight, t.strDlgFontFace, t.strDlgHalfFontID});
    for (int c = 0; c < kColumnCount; ++c)
        m_list->setColumnWidth(c, kColumnWidths[std::size_t(c)]);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Each row's six texts fill the columns in enum order.
    for (const FontSettingRow& row : FontSetting::Rows(library, host.GuiFont())) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        const std::array<QString, kColumnCount> texts{row.fontId,     row.typeText, row.cellWidth,
                                                      row.cellHeight, row.fontFace, row.halfFontId};
        for (int c = 0; c < kColumnCount; ++c)
            m_list->setItem(r, c, new QTableWidgetItem(texts[std::size_t(c)]));
        m_list->item(r, kId)->setData(kTagRole, row.tag);
    }

    // Remove is reached through the menu; the button stays hidden and disabled.
    m_remove->setEnabled(false);
    m_remove->hide();
    m_close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(900, 480);

    // Remove is enabled only when the clicked row is a slot row.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) {
        m_remove->setEnabled(m_list->item(row, kId)->data(kTagRole).toInt() == FontSettingRow::kSlotTag);
    });
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowRowMenu(m_list->viewport()->mapToGlobal(pos)); });
    connect(m_remove, &QPushButton::clicked, this, &CDlgFont::OnRemoveFont);
    connect(m_import, &QPushButton::clicked, this, &CDlgFont::OnImportFont);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

// Works on the current row, not the row under the pointer. It returns silently for a non-slot row,
// an id text that FontIdOf cannot parse, or a slot whose menu kind is kNone. Build is offered only
// for kSelectBuildRemove. A dismissed menu yields a null action, mapped to 0, which matches none
// of the nonzero command values.
void CDlgFont::ShowRowMenu(const QPoint& globalPos)
{
    const int row = m_list->currentRow();
    if (row < 0 || m_list->item(row, kId)->data(kTagRole).toInt() != FontSettingRow::kSlotTag)
        return;
    const std::optional<std::uint16_t> id = FontSetting::FontIdOf(m_list->item(row, kId)->text());
    if (!id)
        return;
    const FontSetting::SlotMenu kind = FontSetting::MenuOf(*id);
    if (kind == FontSetting::SlotMenu::kNone)
        return;
    const UiTexts& t = ui();
    QMenu menu(this);
    menu.addAction(t.strCtxSelect)->setData(kSelectCommand);
    menu.addSeparator();
    if (kind == FontSetting::SlotMenu::kSelectBuildRemove) {
        menu.addAction(t.strCtxBuild)->setData(kBuildCommand);
        menu.addSeparator();
    }
    menu.addAction(t.strCtxRemove)->setData(kRemoveCommand);
    QAction* chosen = FontDialogSeams::PresentMenu(menu, globalPos);
    switch (chosen ? chosen->data().toInt() : 0) {
    case kSelectCommand: OnSelectFont(); break;
    case kBuildCommand: OnBuildFont(); break;
    case kRemoveCommand: OnRemoveFont(); break;
    default: break;
    }
}

// Fails when there is no current row or the id text does not parse. It does not check the tag.
// Width and height come from toInt, so non-numeric cell text reads as 0.
bool CDlgFont::ReadSelectedRow(SelectedRow& selected) const
{
    const int row = m_list->currentRow();
    if (row < 0)
        return false;
    const std::optional<std::uint16_t> id = FontSetting::FontIdOf(m_list->item(row, kId)->text());
    if (!id)
        return false;
    selected.id = *id;
    selected.cellWidth = m_list->item(row, kWidth)->text().toInt();
    selected.cellHeight = m_list->item(row, kHeight)->text().toInt();
    selected.fontFace = m_list->item(row, kFace)->text();
    return true;
}

// Linear search for the first slot row whose id text equals the decimal form of id. For example,
// 12 matches "12" but not "012". Returns -1 when no row matches.
int CDlgFont::SlotRowOf(std::uint16_t id) const
{
    const QString text = QString::number(id);
    for (int r = 0; r < m_list->rowCount(); ++r) {
        if (m_list->item(r, kId)->data(kTagRole).toInt() == FontSettingRow::kSlotTag && m_list->item(r, kId)->text() == text)
            return r;
    }
    return -1;
}

void CDlgFont::SetRowFontFace(std::uint16_t id, const QString& text)
{
    if (const int r = SlotRowOf(id); r >= 0)
        m_list->item(r, kFace)->setText(text);
}

// The pair slot comes from FontSetting::PairRowOf. If the library has no such slot, nothing
// changes. With clear set, the pair's file and font names are emptied in the library before its
// row is redrawn, so the row then shows an empty face.
void CDlgFont::RefreshPairRow(std::uint16_t id, bool clear)
{
    const std::uint16_t pairId = FontSetting::PairRowOf(id);
    FontLibraryInfo* pair = m_library.FindSlot(pairId);
    if (!pair)
        return;
    if (clear) {
        pair->fileName.clear();
        pair->fontName.clear();
    }
    SetRowFontFace(pairId, pair->fontName);
}

// The message is dropped when the host has no target object.
void CDlgFont::Post(int message)
{
    if (QObject* target = m_host.MessageTarget())
        PostWindowMessage(target, message);
}

void CDlgFont::ShowMessage(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

// An empty result, from Cancel or from no selection, tells every caller to stop.
QString CDlgFont::ChooseFont(std::uint16_t id, int cellWidth, int cellHeight)
{
    CDlgFontChoice choice(CFontLibrary::GetFontCategory(id), cellWidth, cellHeight, m_library.ProjectFontFolder(), this);
    if (choice.exec() != QDialog::Accepted)
        return {};
    return choice.FontName();
}

bool CDlgFont::AssignFont(std::uint16_t id, const QString& fontName)
{
    // A name held by any slot is refused with a message before the library is touched.
    if (m_library.IsFontAssigned(fontName)) {
        ShowMessage(ui().strDlgErrorTheFontHaveExisting);
        return false;
    }
    if (m_library.SetSlotFont(id, fontName)) {
        SetRowFontFace(id, fontName);
        RefreshPairRow(id, false);
    }
    Post(WindowMessage::kRefillFontLists);
    return true;
}

void CDlgFont::AfterNewFont(std::uint16_t id, const QString& oldFont, const QString& newFont)
{
    // Pages are rewritten only when the slot had a font before.
    if (!oldFont.isEmpty()) {
        m_host.ReplaceFontInPages(oldFont, newFont);
        Post(WindowMessage::kRerenderPages);
    }
    const std::uint16_t partner = FontSetting::AsciiPartnerOf(m_library, id);
    if (partner != CFontLibrary::kNoFont)
        AskAsciiFont(partner);
}

// Pick a font, assign it, carry it into the pages, then mark the project modified. Cancel or a
// duplicate name stops before any change.
void CDlgFont::OnSelectFont()
{
    SelectedRow row;
    if (!ReadSelectedRow(row))
        return;
    const QString name = ChooseFont(row.id, row.cellWidth, row.cellHeight);
    if (name.isEmpty() || !AssignFont(row.id, name))
        return;
    AfterNewFont(row.id, row.fontFace, name);
    m_host.SetModified();
}

// The slot must map to a maker mode. The maker marks the host modified itself through the callback
// once it writes a file. The extra IsFontAssigned check skips a duplicate name without the message
// AssignFont would show.
void CDlgFont::OnBuildFont()
{
    SelectedRow row;
    if (!ReadSelectedRow(row))
        return;
    const std::optional<FontMakerMode> mode = FontSetting::MakerModeOf(row.id);
    if (!mode)
        return;
    CDlgFontMaker maker(*mode, row.cellWidth, row.cellHeight, m_library.ProjectFontFolder(),
                        [this] { m_host.SetModified(); }, this);
    maker.exec();
    const QString name = maker.OutputFontName();
    // The maker has set the modified flag when it wrote a font.
    if (name.isEmpty() || m_library.IsFontAssigned(name) || !AssignFont(row.id, name))
        return;
    AfterNewFont(row.id, row.fontFace, name);
}

// Prompts only when the partner row exists and still has no face. The chooser uses that row's own
// cell size.
void CDlgFont::AskAsciiFont(std::uint16_t asciiId)
{
    const int r = SlotRowOf(asciiId);
    if (r < 0 || !m_list->item(r, kFace)->text().isEmpty())
        return;
    if (QMessageBox::question(this, kAsciiCaption, kAsciiQuestion, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString name =
        ChooseFont(asciiId, m_list->item(r, kWidth)->text().toInt(), m_list->item(r, kHeight)->text().toInt());
    if (!name.isEmpty())
        AssignFont(asciiId, name);
}

// The page-use check runs before the slot check, on the face text of whichever row is current. A
// face used in a page is refused with a message. A page that could not be read is logged and also
// stops the removal.
void CDlgFont::OnRemoveFont()
{
    const int r = m_list->currentRow();
    if (r < 0)
        return;
    const QString face = m_list->item(r, kFace)->text();
    const FontPageUse use = m_host.FindFontUse(face);
    if (use.kind == FontPageUse::kUsed) {
        ShowMessage(face + QLatin1Char('\n') + ui().strDlgFontInUse);
        return;
    }
    if (use.kind == FontPageUse::kUnreadable) {
        WriteOutputLine(uiFormat(ui().strCheckPageNotOpened, qUtf8Printable(use.page)));
        return;
    }
    if (m_list->item(r, kId)->data(kTagRole).toInt() != FontSettingRow::kSlotTag)
        return;
    SelectedRow row;
    if (!ReadSelectedRow(row) || !FontSetting::RemoveSlotFont(m_library, row.id))
        return;
    // The pair slot is cleared in the library as well as on screen.
    RefreshPairRow(row.id, true);
    SetRowFontFace(row.id, QString());
    Post(WindowMessage::kRefillFontLists);
    m_host.SetModified();
}

void CDlgFont::OnImportFont()
{
    CDlgImportFont dialog(this);
    dialog.exec();
}
