#pragma once
// "Page Function": the page functions of one page in a list (Add, Delete, the Delete key, and
// the name edited in place by a double click) and the selected function's properties in a grid.
// Changes go straight into the page; closing undoes nothing.
#include <QDialog>

#include <memory>

#include "resources/PageEvents.h"

class CExListCtrl;
class CProjectManager;
class CWorkArea;
class PropGrid;
class PropGridView;
class QGroupBox;
class QPushButton;

class CDlgPageEvent : public QDialog {
    Q_OBJECT
public:
    CDlgPageEvent(CWorkArea& page, CProjectManager& project, QWidget* parent = nullptr);
    ~CDlgPageEvent() override;

    PageEvents& Events() { return *m_events; }
    CExListCtrl* List() const { return m_list; }
    PropGridView* GridView() const { return m_gridView; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* CloseButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillEventList();
    void AppendRow(const PageEvents::Row& row);
    // The event id of a row (its first cell's data); -1 for none.
    int EventIdOfRow(int row) const;
    void OnSelectionChanged();
    void OnDoubleClicked();
    void OnAdd();
    void OnDelete();
    void SetTexts();

    PropGrid* m_grid;
    std::unique_ptr<PageEvents> m_events;
    CExListCtrl* m_list;
    PropGridView* m_gridView;
    QGroupBox* m_listGroup;
    QGroupBox* m_propertiesGroup;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_close;
};
