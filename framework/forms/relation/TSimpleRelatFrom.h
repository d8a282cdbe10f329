#pragma once
// The base of the forms in which a user decides which records of one kind
// belong to a relation (customers under credit control, employees of a
// class, products of a category ...): the candidates on the left, the chosen
// rows on the right, one row or all rows moved across in edit mode, and the
// heir's save on OK. The base knows no table: an heir gives the source SELECT,
// the conditions of both lists, the shown fields, the key field and the save,
// and puts its own query controls on the top panel.
//
// Moving rows never writes: both lists are local batch copies, and the keys
// moved each way are kept as SQL string literals ("'K'", quotes inside the
// key doubled) so an heir's save can hand the comma text of a list to an IN
// list as it is.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"

#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace orvia {

class TAction;
class TActionList;
class TDBGrid;
class TGridColumnAutoFit;

class TSimpleRelatFrom : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TSimpleRelatFrom(QWidget* parent = nullptr);
    ~TSimpleRelatFrom() override;

    // 0 browse, 1 edit; other values are kept but change no action.
    uint8_t Mode = 0;
    // Keys moved during the current edit, as quoted literals; a key is in at
    // most one of the two.
    QStringList RemovedKeys;
    QStringList AddedKeys;
    // Taken once from the heir when the form is created.
    QString SourceSQL;
    QString VisibleFields;
    QString TranslationTable;

    TADODataSet AllDataSet;
    TADODataSet SelDataSet;

    QWidget* RelatTopPanel = nullptr;
    QLabel* AllLabel = nullptr;
    QLabel* SelLabel = nullptr;
    TDBGrid* AllGrid = nullptr;
    TDBGrid* SelGrid = nullptr;
    QWidget* PanelBut = nullptr;

    TActionList* ActionList1 = nullptr;
    TAction* ActAdd = nullptr;
    TAction* ActDel = nullptr;
    TAction* ActAddAll = nullptr;
    TAction* ActDelAll = nullptr;
    TAction* ActOk = nullptr;
    TAction* ActCancel = nullptr;
    TAction* ActClose = nullptr;
    TAction* ActEdit = nullptr;

    // (Re)opens one list: the source as the derived table VI under `where`
    // (the source itself when `where` is empty), ordered, with only the named
    // fields shown and the data dictionary's titles.
    void LoadRelationList(TADODataSet& dataSet, const QString& sql, const QString& orderBy,
                          const QString& visibleFields, const QString& where);
    // The candidates' local filter (GetCandidateFilter) on or off.
    void FilterCandidates(bool on);
    virtual void RefreshCandidates();
    virtual void ShowRecordCount(TDataSet& dataSet);
    virtual void SetEditMode(uint8_t mode);

    virtual void ActAddExecute();
    virtual void ActDelExecute();
    virtual void ActAddAllExecute();
    virtual void ActDelAllExecute();
    virtual void ActEditExecute();
    virtual void ActCancelExecute();
    virtual void ActOkExecute();
    virtual void ActCloseExecute();

    // The key as the lists keep it: a string literal.
    static QString QuotedKey(const Variant& key);
    // The keys of such a list as values again (for parameters).
    static QStringList PlainKeys(const QStringList& quotedKeys);

protected:
    void FormCreate() override;

    // What an heir gives.
    virtual QString GetSourceSQL() { return {}; }
    virtual QString GetSelectedWhere() { return QStringLiteral("1=1"); }
    virtual QString GetCandidateWhere() { return QStringLiteral("1=1"); }
    virtual QString GetOrderBy() { return {}; }
    virtual QString GetVisibleFields() { return {}; }
    virtual QString GetTranslationText() { return {}; }
    virtual QString GetRelationWhere() { return QStringLiteral("(1=1)"); }
    virtual QString GetCandidateFilter() { return {}; }
    virtual void InitRelation();
    virtual uint8_t GetInitialMode() { return 0; }
    virtual bool LoadSelectedOnOpen() { return true; }
    // Writes the relation; true on success (the base writes nothing). An
    // heir reports its own errors and answers false to stay in edit mode.
    virtual bool SaveRelation() { return true; }
    virtual QString GetCandidateWhereEx() { return GetCandidateWhere(); }
    // Whether the chosen list's current row may go back in a remove-all.
    virtual bool CanRemoveSelected() { return true; }
    virtual QString GetKeyFieldName() { return {}; }

    void clearKeyLists();
    QWidget* ButtonPanel() const { return PanelBut; }

private:
    void moveRow(TADODataSet& from, TADODataSet& to, bool refresh);
    void moveAllRows(TADODataSet& from, TADODataSet& to);
    void noteMovedKey(const TADODataSet& from, const QString& key);
    TDBGrid* gridOf(const TDataSet& dataSet) const;
    TGridColumnAutoFit* fitterOf(const TDataSet& dataSet) const;

    TGridColumnAutoFit* m_allFit = nullptr;
    TGridColumnAutoFit* m_selFit = nullptr;
};

} // namespace orvia
