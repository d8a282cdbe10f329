#pragma once
// "导入选择窗": the user picks the origin (server and database), narrows the
// outside records of the kind's interface view by the kind's conditions,
// ticks the records to take over and confirms; OK with nothing ticked takes
// the record under the cursor. Records already taken over from that origin
// for that kind are not listed. The conditions reach the data server as
// structured terms, names and numbers as values.

#include "framework/forms/TvqRootForm.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/exchange/windows/ImportSelectKinds.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::exchange {

class TVQImportSelectFrm : public TvqRootForm {
    Q_OBJECT
public:
    TVQImportSelectFrm(const ImportSelectKind& kind, TvqDM* dm, QWidget* parent = nullptr);
    ~TVQImportSelectFrm() override;

    const ImportSelectKind& Kind() const { return m_kind; }
    // The origin chosen in the server and database choosers; empty when none.
    QString OriginNo() const;
    void SelectOrigin(const QString& originNo);
    // The conditions of the window's controls; false (with the message shown) when they cannot be used.
    bool BuildFilter(OutsideFilter& filter);
    // Lists the outside records under the conditions; false when the origin or its view is missing.
    bool Query();
    void CheckAllRows(bool on);
    // The ticked keys, or the key of the current row when none is ticked; empty when the list is empty.
    QStringList GetSelectedKeys() const;
    // OK: the window closes with mrOk when there is a record to take over.
    bool Confirm();

    QComboBox *cbServer = nullptr, *cbDatabase = nullptr;
    QPushButton *ToolButtonQuery = nullptr, *btnActionImport = nullptr, *btnActionCancel = nullptr;
    QCheckBox* CheckAll = nullptr;
    TDBGrid* gridResult = nullptr;
    TClientDataSet ViewDataSet;
    // The condition controls by objectName ("QComNo", "QdtFrom", "ProjName", ...).
    QWidget* Control(const QString& name) const;

private:
    void addCombo(QGridLayout* grid, const char* label, const char* name, const char* dispatch, const char* column);
    void addDates(QGridLayout* grid, const char* label, const char* from, const char* to, const char* column, bool dayEnd);
    void addText(QGridLayout* grid, const char* label, const char* name, const char* column, const char* op);
    void fillServers();
    void fillDatabases();
    QStringList mappedKeys(const QString& originNo) const;

    struct Term {
        QWidget* control;
        QWidget* second; // the to-date of a range
        QString column, op;
        bool dayEnd = false;
    };
    const ImportSelectKind& m_kind;
    TvqDM* m_dm;
    std::vector<Term> m_terms;
    QComboBox* m_partyType = nullptr;
    std::unique_ptr<TGridSelect> m_select;
};

} // namespace orvia::modules::exchange
