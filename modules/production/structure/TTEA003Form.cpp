/*
 * Edits single routing steps of TEA003 as rows of their own, outside the form that edits a whole
 * routing. The local rule refuses an operation the routing already contains, numbers new steps,
 * and puts each written change to the server's in-use check. The form also shows the product of
 * the step's routing, which is not stored in the step: a data-change handler looks it up in TEA002
 * when the routing number differs from the one last shown.
 */
#include "modules/production/structure/TTEA003Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The step is the master record here, so its key is ID and not the routing number. BeforeSave()
// checks and numbers the step; the hooks after writing call the procedure that judges the routing
// as a whole.
class TTEA003Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    TDataSet& step() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(step(), QStringLiteral("TechnicsNo,WorkingProNo,WorkingProSn"));
            const Variant routing(step().FieldByName(field("TechnicsNo")).AsString().trimmed());
            // A step not yet stored has no ID. Comparing with null in SQL is never true, so the
            // count would be 0 and a duplicate would pass; -1 stands in to keep the comparison
            // working. For a stored step its own ID keeps it from being counted as its own
            // duplicate.
            const TField& id = step().FieldByName(field("ID"));
            auto twice = bills::openRows(*Connection(),
                                         QStringLiteral("SELECT COUNT(*) FROM TEA003 WHERE TechnicsNo = :TechnicsNo AND WorkingProNo = :WorkingProNo "
                                                        "AND ID <> :ID"),
                                         {{field("TechnicsNo"), routing},
                                          {field("WorkingProNo"), Variant(step().FieldByName(field("WorkingProNo")).AsString().trimmed())},
                                          {field("ID"), id.IsNull() ? Variant(-1) : id.Value()}});
            if (!twice->Eof() && twice->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("该工序已在工艺流程中，不能重复选择！"));
            // Only a new step is numbered; an edited one keeps its RowNo and RowMark.
            if (SaveMode == SaveModes::Append) numberStep(routing);
        }
        TDescribedRule::BeforeSave();
    }
    // The routing's check runs after the step is written: it sees the steps as they now are.
    void AfterAppendPost() override { queueInUse(QStringLiteral("MODIFY")); }
    void AfterEditPost() override { queueInUse(QStringLiteral("MODIFY")); }
    void AfterDeleteSave() override { queueInUse(QStringLiteral("MODIFY")); }

private:
    // A new step is the routing's last line, with a line identity of its own.
    void numberStep(const Variant& routing)
    {
        // The two maxima are taken separately, as they can drift apart. With a last RowNo of 4 and
        // a last RowMark of 7, the new step gets 5 and 8. A routing without steps yields nulls,
        // read as 0, so its first step gets 1 and 1.
        auto last = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(RowNo) AS LastRowNo, MAX(RowMark) AS LastRowMark FROM TEA003 WHERE TechnicsNo = :TechnicsNo"),
                                    {{field("TechnicsNo"), routing}});
        const int rowNo = last->Eof() || last->Fields(0).IsNull() ? 0 : last->Fields(0).AsInteger();
        const int rowMark = last->Eof() || last->Fields(1).IsNull() ? 0 : last->Fields(1).AsInteger();
        // The fields can be set only in an editing state, so a record already back in browse is
        // reopened.
        if (step().State() == dsBrowse) step().Edit();
        step().FieldByName(field("RowNo")).SetValue(Variant(rowNo + 1));
        step().FieldByName(field("RowMark")).SetValue(Variant(rowMark + 1));
    }
    // Despite its name, this calls the procedure directly on the rule's connection.
    void queueInUse(const QString& mode)
    {
        bills::callProcedure(*Connection(), QStringLiteral("TEA002InUse;1"),
                             {{QStringLiteral("@TechnicsNo"), step().FieldByName(field("TechnicsNo")).AsString()}, {QStringLiteral("@Mode"), mode}});
    }
};

} // namespace

TBillFormDescriptor TTEA003Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {field("TEA003"), QStringLiteral("SELECT * FROM TEA003"),
                QStringLiteral("TechnicsNo,RowNo,RowMark,WorkingProNo,WorkingProSn,StandardWorkTime"), field("ID")};
    // The list reads VEA003 and orders by routing, then by sequence number, so a routing's steps
    // stand together.
    d.Result = {field("VEA003"), QStringLiteral("SELECT * FROM VEA003"), {}, QStringLiteral("TechnicsNo,WorkingProSn")};
    d.Lookups = {{field("TechnicsNo"), field("TEA002")}, {field("WorkingProNo"), field("TEA001")}};
    d.Rule = RuleOf<TTEA003Rule>();
    return d;
}

TTEA003Form::TTEA003Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA003Form"));
    setWindowTitle(QStringLiteral("工艺流程明细表"));
    MasterEdit(field("TechnicsNo"), QStringLiteral("工艺编码:"));
    MasterEdit(field("WorkingProNo"), QStringLiteral("工序编码:"));
    MasterEdit(field("WorkingProSn"), QStringLiteral("工序序号:"));
    QWidget* last = MasterEdit(field("StandardWorkTime"), QStringLiteral("标准工时:"));
    RoutingProduct = new TvqLookUpComboBox2(last->parentWidget());
    RoutingProduct->setObjectName(QStringLiteral("PrdWithinNo"));
    RoutingProduct->setDispatchCode(field("TAF068"));
    // Display only: the product follows from the routing number and cannot be chosen here.
    RoutingProduct->setEnabled(false);
    if (auto* rows = qobject_cast<QFormLayout*>(last->parentWidget()->layout())) rows->addRow(QStringLiteral("商品编码:"), RoutingProduct);
    // The routing is read again only when the step's routing changes.
    m_masterChange = datasetMaster.OnDataChange.connect([this](TDataSet&, const DataChange& change) {
        // Changes to other fields end here. Other kinds of change, such as moving to another
        // record, go on, because they may bring a different routing.
        if (change.kind == DataChange::FieldChanged && change.field && change.field->FieldName().compare(field("TechnicsNo"), Qt::CaseInsensitive) != 0)
            return;
        showRoutingProduct();
    });
}

// The handler captures this form, so it is disconnected before the members it uses are gone.
TTEA003Form::~TTEA003Form() { m_masterChange = {}; }

void TTEA003Form::showRoutingProduct()
{
    // An empty dataset has no current step unless one is being inserted, hence the state test
    // beside IsEmpty(). Without a current step the routing counts as blank.
    const TField* routing = datasetMaster.Active() && (datasetMaster.State() != dsBrowse || !datasetMaster.IsEmpty()) ? datasetMaster.FindField(field("TechnicsNo")) : nullptr;
    const QString technics = routing ? routing->AsString().trimmed() : QString();
    // Remembering the last routing saves a query when the user moves between steps of the same
    // one.
    if (technics == m_shownRouting) return;
    m_shownRouting = technics;
    QString product;
    if (!technics.isEmpty() && DataModule()) {
        auto found = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdWithinNo FROM TEA002 WHERE TechnicsNo = :T"),
                                     {{field("T"), Variant(technics)}});
        if (!found->IsEmpty()) product = found->Fields(0).AsString().trimmed();
    }
    // Also reached with an empty product, which clears the box when the routing is blank or
    // unknown.
    RoutingProduct->SetValue(product);
}

void TTEA003Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Lists all steps on the first showing and keeps a result that is already open.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::production
