#pragma once
// "设置报销标准": the travel standards, what an employee of an expense level
// may claim on a travel bill type in a city of a city level. The bill types
// of the travel subject are listed, each marked "(未完成)" until every pair of
// levels has its standard; a bill type's standards show as a grid of expense
// levels by city levels in use, and are edited in that grid: a cleared or
// zero cell removes its standard, the standards of stopped levels stay as
// they are. The save opens the form's operation.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <map>
#include <memory>

class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace orvia {
class TActionList;
class TAction;
class TDBGrid;
class TToolButton;
} // namespace orvia

namespace orvia::modules::expenses {

class TLevelOverview;
class TTAC021ExpressionsDlg;

class TTCA021Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA021Form(QWidget* parent = nullptr);
    ~TTCA021Form() override;

    QTabWidget* PageControl1 = nullptr;
    // The tool strip: the help drop-down and the close button.
    QWidget* PanelTool = nullptr;
    QToolButton* HelpButton = nullptr;
    QTreeWidget* TreeView = nullptr;
    TDBGrid* gridResult = nullptr;
    TDBGrid* gridResult1 = nullptr;
    // The shown standards and the edited ones: a row per expense level in use, a column "F" + city level per city level in use.
    TClientDataSet datasetResult0, datasetResult1;
    TActionList* Actions = nullptr;

    // The levels and the bill types again, the chosen bill type kept.
    void ReloadLevels();
    QString GetSelectedBillType() const;
    void SelectBillType(const QString& billType);
    // The caption of the bill type's node ("(未完成)" while a pair of levels lacks its standard).
    QString BillTypeCaption(const QString& billType) const;
    // "设置": the edit grid filled from the stored standards, shown; on OK saved.
    void EditStandards();
    // Writes the edit grid as the chosen bill type's standards; false (with the message) when it failed.
    bool SaveStandards();
    QString LastMessage;
    // How the edit dialog and the level lists are shown (tests answer them); empty: modally.
    std::function<int(TvqRootForm&)> RunDialog;

    // The tabs of the levels' members: "员工差旅等级", "城市差旅等级", "不可报票据".
    TLevelOverview* EmployeeLevels = nullptr;
    TLevelOverview* CityLevels = nullptr;
    TLevelOverview* BarredBills = nullptr;
    // "不受控人员": the employees held to no standard.
    TLevelOverview* ExemptEmployees = nullptr;
    // "票据设置": the travel subject's bill types with their control marks ("不受控", "标准控制",
    // "自动计算") and formulas, shown as the formula reads; only bill types marked "标准控制" have standards.
    TDBGrid* GridViewContlBill = nullptr;
    TADODataSet DataSetViewContlBill;
    // The control-mark dialog's rows: the mark chosen from the code table "TAC007".
    TDBGrid* GridContlBill = nullptr;
    TADODataSet DataSetContlBill;
    // "票据受控设置": the marks edited in the dialog; on OK written, a formula kept only under "自动计算".
    void EditControlMarks();
    // "设置计算公式": the formula of the listed row's bill type, on every link of that bill type.
    void EditCalcExpressions();
    void ReloadControlMarks();
    TTAC021ExpressionsDlg* ExpressionsDlg() const { return m_expressions.get(); }

    // Travel management: "启用差旅管理" makes the chosen expense subject the one travel subject,
    // "停用差旅管理" (after the question) leaves none; the button offers the one that applies.
    TToolButton* BtnTravelSubject = nullptr;
    void ChooseTravelSubject();
    void StopTravel();
    void UpdateTravelButton();

    // The city or expense level list, told to report its saves here; the levels are read again after it.
    void EditCityLevels();
    void EditExpenseLevels();
    // The shown tab reads itself again when a level list changed meanwhile.
    void RefreshActiveTab();

protected:
    bool event(QEvent* e) override;
    void FormShow() override;
    void SetPope() override;

private:
    void build();
    void buildTree();
    QWidget* buildControlMarksPage();
    void setTravelSubject(const QString& subject);
    void layoutGrid(TClientDataSet& rows);
    void fillGrid(TClientDataSet& rows);
    TDataSource m_source0, m_source1;
    // The levels in use, in their order: (number, name).
    QList<std::pair<QString, QString>> m_cities, m_levels;
    void editLevels(const QMetaObject* formClass, const char* code);
    // The edit grid's cells by (expense level, city level).
    std::map<std::pair<QString, QString>, Variant> editedSums();
    TDataSource m_viewContlSource, m_contlSource;
    std::unique_ptr<TTAC021ExpressionsDlg> m_expressions;
    bool m_shown = false;
    bool m_editing = false;
};

} // namespace orvia::modules::expenses
