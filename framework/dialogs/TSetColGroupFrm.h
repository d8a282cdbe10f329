#pragma once
// The dialog "分组字段设置窗": the movable groups of a grid on the left, its
// fixed groups on the right; the user ticks groups of one side only.
// Mode 1 reads the groups from the grid's two-level titles and shows or hides
// their columns on OK; mode 3 does so at every click; mode 2 only takes name
// lists in (CheckedNames, OtherNames) and gives the ticked ones back.

#include "framework/controls/TGroupProcess.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;
class QWidget;

namespace orvia {

class TDBGrid;

class TSetColGroupFrm : public TForm {
    Q_OBJECT
public:
    explicit TSetColGroupFrm(QWidget* parent = nullptr);

    QListWidget* ListView = nullptr;  // movable groups
    QListWidget* ListView1 = nullptr; // fixed groups
    QWidget* Panel3 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    QStringList CheckedNames;
    QStringList OtherNames;
    QStringList PreCheckedNames;
    int Mode = 1;
    std::function<void()> OnApply;

    // The fixed groups belong to the group handler; the dialog only reads them.
    void SetFixedGroupList(const TRegiItems* list) { m_fixedGroups = list; }
    void Prepare(TDBGrid* grid);
    QString GetCheckedFixedFields() const;
    QString GetAllFixedFields() const;
    void btnOKClick();

private:
    void listClicked(QListWidget* clicked);
    void applyToGrid();

    TDBGrid* m_grid = nullptr;
    QStringList m_seenNames;
    const TRegiItems* m_fixedGroups = nullptr;
};

} // namespace orvia
