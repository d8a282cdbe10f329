#pragma once
// "导入选择窗": in its query pop-up the user has the kind's origin (server
// and database) and narrows the outside records of the kind's interface view
// by the kind's conditions; then he ticks the records to take over and
// confirms; OK with nothing ticked takes the record under the cursor. Records
// already taken over from that origin for that kind are not listed. The
// conditions reach the data server as structured terms, names and numbers as
// values.

#include "framework/forms/TvqRootForm.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/exchange/windows/ImportSelectKinds.h"
#include "platform/db/ClientDataSet.h"

#include <QPointer>
#include <QStringList>
#include <functional>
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
class TFilterBuilder;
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
    // The query pop-up first; when it ends with OK, the window modally. mrCancel otherwise.
    int Execute();
    // The query pop-up over the kind's linked origin (made on first use); true when it ended with OK.
    // A kind without an origin offers the origins' settings instead; an origin without the kind's
    // interface view is named.
    bool ActQuery();
    // The pop-up's OK: the origin must be chosen, then the outside records are listed.
    bool ActQueryOK();
    TvqRootForm* QueryPopup() const { return m_popup; }
    // The origin chosen in the server and database choosers; empty when none.
    QString OriginNo() const;
    QString ServerName() const;
    QString DatabaseName() const;
    void SelectOrigin(const QString& originNo);
    // Whether the chosen origin has the kind's interface view; false with the message shown.
    bool CheckInterfaceView();
    // The conditions of the window's controls; false (with the message shown) when they cannot be used.
    bool BuildFilter(OutsideFilter& filter);
    // Lists the outside records under the conditions; false when the origin or its view is missing.
    bool Query();
    void CheckAllRows(bool on);
    // The ticked keys, or the key of the current row when none is ticked; empty when the list is empty.
    QStringList GetSelectedKeys() const;
    // OK: after the user confirms the keys, the window closes with mrOk.
    bool Confirm();
    // "过滤": the fields of the quick-filter bar.
    void ActFilterSet();

    // Run the query pop-up and the window (tests answer them); empty: shown modally.
    std::function<int(TvqRootForm&)> runQueryPopup;
    std::function<int(TVQImportSelectFrm&)> runModal;

    TvqLookUpComboBox2 *vqLookUpComboBoxServer = nullptr, *vqLookUpComboBoxDB = nullptr;
    QPushButton *ToolButtonQuery = nullptr, *ToolButton1 = nullptr, *btnActionImport = nullptr, *btnActionCancel = nullptr,
                *btnQueryOK = nullptr, *btnQueryCancel = nullptr;
    QWidget *QueryPanel = nullptr, *Panel1 = nullptr;
    QCheckBox* CheckAll = nullptr;
    TDBGrid* gridResult = nullptr;
    TClientDataSet ViewDataSet;
    TFilterBuilder* FilterBuilder() const;
    // The condition controls by objectName ("QComNo", "QdtFrom", "ProjName", ...).
    QWidget* Control(const QString& name) const;

protected:
    void FormShow() override;

private:
    void addCombo(QGridLayout* grid, const char* label, const char* name, const char* dispatch, const char* column);
    void addDates(QGridLayout* grid, const char* label, const char* from, const char* to, const char* column, bool dayEnd);
    void addText(QGridLayout* grid, const char* label, const char* name, const char* column, const char* op);
    void filterDatabases();
    void makeFilterBuilder();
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
    TvqRootForm* m_popup = nullptr;
    QPointer<TFilterBuilder> m_filter;
};

} // namespace orvia::modules::exchange
