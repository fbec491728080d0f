#pragma once
// "Page Context": the initial VP values of one page. The upper list holds the page's entries,
// whose values are edited in place; below, the project's VPs of the chosen type, which "Use VP"
// (its menu or a double click) adds to the page. "Delete" in the upper list's menu removes an
// entry. Changes go straight into the page.
#include <QDialog>

#include <functional>
#include <memory>

#include "resources/PageVpValues.h"

class CExListCtrl;
class CProjectManager;
class CWorkArea;
class QComboBox;
class QMenu;
class QPushButton;
class QTableWidget;

class CDlgVPInfo : public QDialog {
    Q_OBJECT
public:
    CDlgVPInfo(CWorkArea& page, CProjectManager& project, QWidget* parent = nullptr);
    ~CDlgVPInfo() override;

    PageVpValues& Values() { return *m_values; }
    CExListCtrl* PageList() const { return m_pageList; }
    QTableWidget* VpList() const { return m_vpList; }
    QComboBox* TypeBox() const { return m_type; }
    QPushButton* CloseButton() const { return m_close; }

    // Shows a popup menu at a screen point and returns the chosen action's text (empty for
    // none). Tests replace the default, which runs the menu.
    using MenuPresenter = std::function<QString(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuPresenter(MenuPresenter presenter) { m_presentMenu = std::move(presenter); }

    // The menu commands on the selected row of their list.
    void UseSelectedVp();
    void DeleteSelectedEntry();

private:
    void FillPageList();
    void AppendPageRow(const PageVpValues::Row& row);
    void OnTypeChanged();
    void OnPageListDoubleClicked();
    // The menu of one item on the list's selected row (at: in its viewport): whether the user
    // chose the item; no menu without a selected row.
    bool RowMenuChosen(QTableWidget& list, const QPoint& at, const QString& item);

    std::unique_ptr<PageVpValues> m_values;
    CExListCtrl* m_pageList;
    QComboBox* m_type;
    QTableWidget* m_vpList;
    QPushButton* m_close;
    MenuPresenter m_presentMenu;
};
