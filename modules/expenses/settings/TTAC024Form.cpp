/*
 * Edits the stock texts of table TAC024 and lists them from its view VAC024. The descriptor ties
 * the table, the view and the rule together. The base form works from it, while the constructor
 * adds an editor for the text and the query rows that GetQueryCondition reads back.
 */
#include "modules/expenses/settings/TTAC024Form.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/TConditionRows.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace orvia::modules::expenses::settings {

namespace {

const QString Kind = QStringLiteral("TAC024");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC024Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("BriefNo"); }

protected:
    void BeforeSave() override
    {
        // The text is checked ahead of the base class's work, so a check that throws ends the save
        // before that work starts.
        checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("BriefText"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC024Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("BriefNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC024"), QStringLiteral("BriefNo,BriefCode,BriefText"), field("ID")};
    d.Result = {field("VAC024"), QStringLiteral("SELECT * FROM VAC024"), {}, field("BriefCode")};
    d.Rule = RuleOf<TTAC024Rule>();
    return d;
}

TTAC024Form::TTAC024Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC024Form"));
    setWindowTitle(QStringLiteral("常用摘要设置"));
    MasterEdit(field("BriefText"));
    TConditionRows rows = QueryPanelRows();
    QueryBriefCode = rows.Edit("edtBriefCode", "摘要简称:");
    // The hidden box is still read by GetQueryCondition; left empty, it adds no term.
    QueryBriefCode->setVisible(false);
    QueryBriefText = rows.Edit("edtBriefText", "摘要内容:");
}

TSqlCondition TTAC024Form::GetQueryCondition() const
{
    TSqlCondition c;
    // A condition that is true for every row lets each later term begin with AND, whichever boxes
    // are filled.
    c.sql(QStringLiteral("1=1"));
    // The typed texts go as parameters, never into the statement.
    if (const QString code = QueryBriefCode->text().trimmed(); !code.isEmpty())
        c.sql(QStringLiteral(" AND BriefCode LIKE ")).value(Variant(QLatin1Char('%') + code + QLatin1Char('%')));
    // Typing "taxi" gives 1=1 AND BriefText LIKE with the value %taxi%, so the text may stand
    // anywhere in the field.
    if (const QString text = QueryBriefText->text().trimmed(); !text.isEmpty())
        c.sql(QStringLiteral(" AND BriefText LIKE ")).value(Variant(QLatin1Char('%') + text + QLatin1Char('%')));
    return c;
}

void TTAC024Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The first query is skipped when the base class has already opened the list.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC024Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The dataset's address tells the list from the rest: the list takes the labels of VAC024, any
    // other dataset those of TAC024.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC024") : Kind);
}

} // namespace orvia::modules::expenses::settings
