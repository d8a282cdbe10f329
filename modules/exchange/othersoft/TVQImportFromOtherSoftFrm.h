#pragma once
// "导入窗": the bills of one kind of another stock-and-sales program, listed
// from its views (masters above, the current master's lines below, a sale's
// rebates beside them), chosen and taken over; bills already taken over from
// that origin for that kind are not listed. The program's database is an
// origin of the data server (the server opens it and holds its password);
// ConnFile.ini in the user's configuration folder names the origin chosen,
// its database and type, never a password. Filters reach the server as
// structured conditions, the chosen names as values.

#include "framework/forms/TvqDialog.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/exchange/othersoft/ImportFromSoftKinds.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Action.h"

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::exchange {

class TVQImportFromOtherSoftFrm : public TvqDialog {
    Q_OBJECT
public:
    TVQImportFromOtherSoftFrm(const ImportFromSoftKind& kind, QWidget* parent = nullptr);
    ~TVQImportFromOtherSoftFrm() override;

    const ImportFromSoftKind& Kind() const { return m_kind; }
    QString GetMasterViewName() const { return QString::fromLatin1(m_kind.masterView); }
    QString GetDetailViewName() const { return QString::fromLatin1(m_kind.detailView); }
    QString GetBillKindNo() const { return QString::fromLatin1(m_kind.kind); }
    QString GetKeyFieldName() const { return QString::fromLatin1(m_kind.keyField); }

    // Where the chosen connection is kept: ConnFile.ini beside the user's settings.
    static QString ConnFilePath();
    // The origin ConnFile.ini names; empty when none.
    QString OriginNo() const { return m_origin; }
    bool IsSqlServer() const { return m_isSqlServer; }

    // The conditions of the filter controls; false with the message shown when they cannot be used.
    bool BuildFilter(OutsideFilter& filter);
    // The actions' work; each returns whether it did what it was asked.
    bool ActionQueryExecute();
    bool ActionOKExecute();
    void ActionCancelExecute();
    bool ActConnectExecute();
    bool ActImportBaseExecute();
    void ActionColVisibleExecute();
    void ActHideQueryPanExecute();

    // Test seams: the connection dialog (true with the origin and type chosen), and the windows run modally.
    std::function<bool(QString& originNo, int& dbType)> chooseConnection;
    std::function<int(TForm&)> runModal;

    TActionList* Actions = nullptr;
    TAction *ActionQuery = nullptr, *ActionOK = nullptr, *ActionCancel = nullptr, *ActConnect = nullptr, *ActImportBase = nullptr,
            *ActionColVisible = nullptr, *ActHideQueryPan = nullptr, *actClose = nullptr;
    QWidget* panTop = nullptr;
    QLineEdit* DataBaseName = nullptr;
    QTabWidget *GridPageControl = nullptr, *DedtailPageControl = nullptr;
    TDBGrid *gridResult = nullptr, *DetailGrid = nullptr, *TBC022DBGridEh = nullptr;
    TClientDataSet ImportMDataSet, ImportDDataSet, ImportExDataSet;
    TGridSelect* Choice() const { return m_select.get(); }
    // The filter controls by objectName ("QComNo", "QdtFrom", ...).
    QWidget* Control(const QString& name) const;

private:
    void LoadConnectionSettings();
    bool ConnectSource();
    // The three requests to the service program, as the login record names this workstation.
    bool sendServiceRequests();
    bool checkViewFields(QString& message);
    void openLists(const OutsideFilter& filter);
    void openEmptyResult();
    void detailsFollowMaster();
    QSet<QString> importedKeys() const;
    int run(TForm& form);
    void addCombo(QGridLayout* grid, int row, int column, const char* label, const char* name, const char* dispatch,
                  const char* conditionColumn);
    void addDates(QGridLayout* grid, int row, const char* label, const char* from, const char* to, const char* column);

    struct Term {
        TvqLookUpComboBox2* combo;
        QString column;
    };
    const ImportFromSoftKind& m_kind;
    std::vector<Term> m_terms;
    QDateEdit *m_from = nullptr, *m_to = nullptr;
    QString m_dateColumn;
    QString m_origin, m_currentKey;
    bool m_isSqlServer = true;
    std::unique_ptr<TGridSelect> m_select;
};

} // namespace orvia::modules::exchange
