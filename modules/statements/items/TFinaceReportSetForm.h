#pragma once
// "报表项目设置": the items of one report object's statement template as a
// tree, the template chosen above it. An item is added under the chosen one
// and typed in the record dialog (name, direction, label, column break,
// printing, consolidation, property); "公式设置" stores the chosen item's
// formula, shown in the tree as "(公式)"; "模板设置" opens the templates.
// The heirs are the income statement's and the balance sheet's.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "modules/statements/exchange/TemplateChoice.h"

#include <QDate>
#include <functional>

class QComboBox;

namespace orvia {
class TExpressionsSetDialog;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::statements {

class TTAC028Rule;

class TFinaceReportSetForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    TFinaceReportSetForm(int reportObjectNo, const QString& kind, const QString& itemsCode, QWidget* parent = nullptr);
    static TBillFormDescriptor Describe(const QString& kind, const QString& itemsCode);

    int ReportObjectNo() const { return m_reportObjectNo; }
    QString TemplateNo() const;
    // Chooses the template (the open one when the form opens); false when the object has no such template.
    bool SetTemplate(const QString& templateNo);
    // The templates of the object read again into the chooser.
    void ReloadTemplates();
    QComboBox* TemplateBox() const { return m_templates; }
    TTAC028Rule* ItemRule() const;

    // "公式设置": the chosen item's formula edited and stored; false when nothing was stored.
    bool EditExpression();
    // Asked with the item's formula; answers false to leave it. Tests answer it
    // with the text, or work the formula window ("公式设置窗") through
    // runFormulaWindow in place of its modal run (its modal result).
    std::function<bool(QString& formula)> runExpressionDialog;
    std::function<int(TExpressionsSetDialog& window)> runFormulaWindow;
    // "模板设置": the templates of the object, shown modally unless a test works them.
    void ShowTemplates();
    std::function<void(class TTAC061Form& templates)> runTemplates;
    // "模板复制": the target template's items replaced by copies of the source's,
    // after the question; false when refused, answered no or failed (shown).
    bool CopyTemplate(const QString& targetNo, const QString& sourceNo);
    // "导出报表模板": the object's templates ticked in "报表模板选择" as blank
    // fill-in sheets, one per template. Tests answer the choice.
    void ExportTemplates();
    TemplateChoice runTemplateChoice;
    // The chosen template's statement of the company and month, valued
    // by the server, as a fill-in workbook (the amounts open to input on a
    // protected sheet). Errors leave to the caller.
    void ExportStatement(const QString& fileName, const QString& company, const QDate& month);
    // "设置关联": the map of the chosen template's items onto the template before it.
    void ShowItemMap();
    std::function<void(class TNORelationForm& map)> runItemMap;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAC028"); }
    QString GetTopCaption() const override;
    QString GetTreeSQL() const override;
    TSqlCondition GetQueryCondition() const override;
    QStringList GetRefreshCodes() const override { return {m_itemsCode, QStringLiteral("TAC028")}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    // A move under a label item is refused; the subtree takes its new parent's consolidation
    // mark in the same transaction. A failed move is shown, and the tree is read again.
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    void templateChosen();

    int m_reportObjectNo;
    QString m_itemsCode;
    QComboBox* m_templates = nullptr;
    TvqDBLookUpComboBox2* m_parentLookup = nullptr;
};

} // namespace orvia::modules::statements
