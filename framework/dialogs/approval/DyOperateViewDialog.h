#pragma once
// "查看审批状态": where one bill stands in its approval. The steps with their
// state, approvers and times, the drawn chain with the step in turn marked,
// the approval log beside them on demand, paging through the caller's list,
// and "审批刷新", which rebuilds the bill's steps.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace orvia {

class TDBGrid;
class TExamineGraphical;
class TGridColumnAutoFit;
class TToolButton;
struct TCellParams;

class TVQDyOperateViewDialog : public TForm {
    Q_OBJECT
public:
    explicit TVQDyOperateViewDialog(TADOConnection& connection, QWidget* parent = nullptr);
    ~TVQDyOperateViewDialog() override;

    // Set by the caller before Load: the kind, its list of bills and that list's
    // bill-number and state fields.
    QString BillKind;
    TDataSet* ListDataSet = nullptr;
    QString KeyField;
    QString StateField;

    // Rebuilds the approval steps of one bill and sets its state from its
    // progress: (kind, bill number, bill-number field, state field). "审批刷新"
    // calls it for the bill shown; by default the approval engine does it
    // through the connection (for a bill in "STA" or "INS" only).
    using RebuildEvent = std::function<void(const QString& kind, const QString& billNo, const QString& keyField,
                                            const QString& stateField)>;
    RebuildEvent RebuildExamineFlow;

    // Loads the kind's name, the bill's steps, its log and its chain. The state has no effect.
    void Load(const QString& kind, const QString& billNo, const QString& state);
    // Shows the chain of the loaded bill, or hides its panel when there is none.
    void ShowGraphic();
    void ShowLog(bool show);
    bool LogShown() const;

    void actPriorExecute();
    void actNextExecute();
    void actRefreshExecute();

    static constexpr int WidthWithoutLog = 500;
    static constexpr int WidthWithLog = 871;
    static constexpr int LogRowHeight = 40;

    // Widgets and data, by their names on the form.
    QLineEdit* BlKindNameEdit = nullptr;
    QLineEdit* BlNoEdit = nullptr;
    QWidget* panGraphi = nullptr;
    TExamineGraphical* Graphical = nullptr; // made on the first load
    TDBGrid* DBGridEh1 = nullptr;
    QWidget* Panel3 = nullptr;
    TDBGrid* DBGridEh2 = nullptr;
    TActionList* ActionList1 = nullptr;
    TAction* actPrior = nullptr;
    TAction* actNext = nullptr;
    TAction* actShowHideLog = nullptr;
    TAction* actRefresh = nullptr;
    TToolButton* BtnShowLog = nullptr;
    TToolButton* BtnHideLog = nullptr;

    TVQClientDataSet dsView;
    TADODataSet HisViewADODataSet;
    TVQClientDataSet* dsGraphi() const { return m_graphi.get(); }
    const QString& CurrentNodeKey() const { return m_currentKey; }
    const QString& BillNo() const { return m_billNo; }
    bool LogHasRows() const { return m_logHasRows; }

protected:
    void FormShow() override;

private:
    void loadLog(const QString& kind, const QString& billNo);
    void loadSteps(const QString& kind, const QString& billNo, const QString& state);
    void buildGraphicData();
    void fitGrids();
    void moveInList(bool forward);
    void colourStep(TCellParams& params) const;
    void colourLog(TCellParams& params) const;
    bool isSelectedCell(const TDBGrid& grid, const TCellParams& params) const;

    TADOConnection& m_connection;
    TDataSource m_viewSource;
    TDataSource m_logSource;
    TGridColumnAutoFit* m_viewFitter = nullptr; // owned by their grids
    TGridColumnAutoFit* m_logFitter = nullptr;
    std::unique_ptr<TVQClientDataSet> m_graphi;
    QString m_currentKey;
    QString m_billNo;
    QString m_state;
    bool m_logHasRows = false;
};

} // namespace orvia
