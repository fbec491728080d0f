/*
 * Offers the font files that fit one slot, listed by FontLibraryFiles::ChoiceList from the library
 * folders and the project font folder and sorted by name. Select and a double click both accept
 * the dialog, so callers must test FontName for emptiness rather than the exec result. Select
 * accepts even when nothing is chosen, leaving the name empty.
 */
#include "fonts/ui/DlgFontChoice.h"

#include "common/Multilingual.h"
#include "fonts/FontFiles.h"
#include "fonts/FontLibraryFiles.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgFontChoice::CDlgFontChoice(int category, int cellWidth, int cellHeight, const QString& projectFontFolder,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_list(new QListWidget(this))
    , m_select(new QPushButton(ui().strCtxSelect, this))
    , m_cancel(new QPushButton(ui().strDlgCancel, this))
{
    m_list->setSortingEnabled(true);
    m_list->addItems(FontLibraryFiles::ChoiceList(category, cellWidth, cellHeight, FontFolders::LibraryFolders(),
                                                  projectFontFolder));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(320, 360);

    connect(m_select, &QPushButton::clicked, this, &CDlgFontChoice::OnSelect);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!item)
            return;
        m_fontName = item->text();
        accept();
    });
}

void CDlgFontChoice::OnSelect()
{
    // A current item may exist without being selected; only one that is also selected counts.
    if (QListWidgetItem* item = m_list->currentItem(); item && item->isSelected())
        m_fontName = item->text();
    accept();
}
