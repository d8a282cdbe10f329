/*
 * Loads current-account entries into a grid, keeps the ticks in a grid selection and hands the
 * ticked rows to TTCC010_ExRule as one group. OpenEntries comes first: it builds the selection
 * that ticking, summing and saving all read, and every tick change runs through showSums to
 * refresh the label. Ticks are keyed by CANo while the rule takes IDs, so SaveVerification
 * translates between them through a second cursor on the same rows.
 */
#include "modules/current/verification/TTCC010_ExForm.h"

#include "modules/current/common/ListWindows.h"
#include "modules/current/verification/TTCC010_ExRule.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

const ShownColumn Columns[] = {{"SelectMark", u"  "},       {"SquareManName", u"结算人"}, {"JieSum", u"借方金额"}, {"DaiSum", u"贷方金额"},
               {"OperationDt", u"业务日期"}, {"MoneyVerifyNo", u"核销号"},  {"Memo", u"备注"}};

} // namespace

TTCC010_ExForm::TTCC010_ExForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTCC010_ExForm"));
    setCaption(QStringLiteral("往来核销"));
    // The query in OpenEntries does not return SelectMark, so the field is created here; the
    // selection later binds to it by name.
    TCC010DataSet.CreateField(QStringLiteral("SelectMark"), ftBoolean, 0, fkCalculated);
    auto* layout = new QVBoxLayout(ClientArea());
    grid = new TDBGrid(ClientArea());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetDataSet(&TCC010DataSet);
    layout->addWidget(grid, 1);
    LabelSums = new QLabel(ClientArea());
    LabelSums->setObjectName(QStringLiteral("LabelSums"));
    layout->addWidget(LabelSums);
    btnPost = AddButton(QStringLiteral("btnPost"), QStringLiteral("确定"));
    connect(btnPost, &QPushButton::clicked, this, [this] {
        try {
            SaveVerification();
            // Reached only when the save did not throw, so a refusal leaves the dialog open.
            setModalResult(mrOk);
        } catch (const std::exception& e) {
            // The entries stay as they were: the user sees why and may change the ticks.
            MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    });
    SetModalSize(QPoint(760, 460));
}

// Drops the selection while the grid and the dataset it was built on still exist.
TTCC010_ExForm::~TTCC010_ExForm() { m_ticks.reset(); }

void TTCC010_ExForm::OpenEntries(const QString& moneyVerifyNo, const QStringList& caNos)
{
    TSqlCondition c;
    // A false start lets each condition be appended with OR: with neither a group nor numbers the
    // list is empty, and a row meeting both conditions is still returned once.
    c.sql(QStringLiteral("1=2"));
    if (!moneyVerifyNo.trimmed().isEmpty()) c.sql(QStringLiteral(" OR V.MoneyVerifyNo = ")).value(moneyVerifyNo.trimmed());
    if (!caNos.isEmpty()) c.sql(QStringLiteral(" OR V.CANo IN ")).valueList(caNos);
    // The old selection refers to the rows about to be closed, so it goes before the dataset is
    // reopened.
    m_ticks.reset();
    TCC010DataSet.Close();
    TCC010DataSet.SetConnection(&DataModule()->DBConn);
    // Orientation picks the column and leaves the other one null: -1 with Sum 50 gives DaiSum 50,
    // no JieSum and Bl -50.
    TCC010DataSet.SetCommandText(
        QStringLiteral("SELECT V.CANo, V.ID, V.BlKindNo, V.BlNo, V.SquareManName, CASE WHEN V.Orientation = 1 THEN V.Sum END AS JieSum, "
                       "CASE WHEN V.Orientation = -1 THEN V.Sum END AS DaiSum, V.OperationDt, V.MoneyVerifyNo, V.NoVerifySum, V.Memo, "
                       "V.Orientation, V.Sum, V.Orientation * V.Sum AS Bl FROM VCC010 V WHERE %1 ORDER BY V.OperationDt, V.CANo")
            .arg(c.LiteralText()));
    TCC010DataSet.Open();
    ShowColumns(*grid, TCC010DataSet, Columns);
    for (int i = 0; i < grid->Columns().Count(); ++i) grid->Columns()[i].SetReadOnly(true);
    m_ticks = std::make_unique<TGridSelect>(grid, QStringLiteral("SelectMark"), QStringLiteral("CANo"));
    m_ticks->Checkable = true;
    m_ticks->OnChange = [this](const QStringList&) { showSums(); };
    m_ticks->SelectAll();
    TCC010DataSet.First();
    showSums();
}

// Walks a clone so that summing does not move the grid's current row. Ticked debits of 100 and
// credits of 60 show a difference of 40; more credit than debit makes it negative.
void TTCC010_ExForm::showSums()
{
    Currency debit, credit;
    TDataSet walk;
    walk.Clone(TCC010DataSet);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (!m_ticks || !m_ticks->IsSelected(walk.FieldByName(QStringLiteral("CANo")).Value())) continue;
        debit += walk.FieldByName(QStringLiteral("JieSum")).AsCurrency();
        credit += walk.FieldByName(QStringLiteral("DaiSum")).AsCurrency();
    }
    LabelSums->setText(QStringLiteral("勾选合计:  借方 %1  贷方 %2  差额 %3").arg(MoneyText(debit), MoneyText(credit), MoneyText(debit - credit)));
}

void TTCC010_ExForm::TickEntry(const QString& caNo, bool on)
{
    // Before OpenEntries there is no selection, and the call does nothing.
    if (!m_ticks) return;
    on ? m_ticks->Select(Variant(caNo)) : m_ticks->Unselect(Variant(caNo));
}

QStringList TTCC010_ExForm::TickedEntries() const
{
    QStringList out;
    if (m_ticks) m_ticks->GetSelectedList(out);
    return out;
}

void TTCC010_ExForm::SaveVerification()
{
    WaitCursor wait;
    const QStringList ticked = TickedEntries();
    // The group of the first ticked member, else of the first row that has one.
    QString group;
    std::vector<qint64> ids;
    TDataSet walk;
    walk.Clone(TCC010DataSet);
    for (const QString& caNo : ticked) {
        // A ticked number that is not among the loaded rows is skipped and sends no ID.
        if (!walk.Locate(QStringLiteral("CANo"), Variant(caNo))) continue;
        ids.push_back(walk.FieldByName(QStringLiteral("ID")).AsLargeInt());
        if (group.isEmpty()) group = FieldText(walk, "MoneyVerifyNo");
    }
    // Tests the ticks, not the group: ticked entries without a group keep it empty even if an
    // unticked row has one. Only with nothing ticked does a listed row supply the group, sent with
    // an empty ID list.
    if (ticked.isEmpty())
        for (walk.First(); group.isEmpty() && !walk.Eof(); walk.Next()) group = FieldText(walk, "MoneyVerifyNo");
    // If the call throws, m_saved keeps its earlier value.
    m_saved = TTCC010_ExRule(DataModule()->DBConn).SaveVerify(group, ids);
}

} // namespace orvia::modules::current
