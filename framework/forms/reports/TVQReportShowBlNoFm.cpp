/*
 * Lists the bills behind a report figure and returns the one the user picks. SetBills fills an
 * in-memory data set from a flat list and looks up the names of the bill kinds; Execute then shows
 * the dialog, and TakeCurrentBill stores the current row in SelectedBill. SetBills has to come
 * before Execute.
 */
#include "framework/forms/reports/TVQReportShowBlNoFm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TVQReportShowBlNoFm&)>& runner()
{
    static std::function<int(TVQReportShowBlNoFm&)> run;
    return run;
}

} // namespace

TVQReportShowBlNoFm::TVQReportShowBlNoFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TVQReportShowBlNoFm"));
    setCaption(QStringLiteral("报表关联单据"));
    auto* layout = new QVBoxLayout(ClientArea());
    BlNoList = new TDBGrid(ClientArea());
    BlNoList->setObjectName(QStringLiteral("BlNoList"));
    BlNoList->SetReadOnly(true);
    BlNoList->setSelectionBehavior(QAbstractItemView::SelectRows);
    BlNoList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BlNoList->SetDataSource(&m_source);
    layout->addWidget(BlNoList, 1);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确认"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TakeCurrentBill(); });
    connect(BlNoList, &QAbstractItemView::doubleClicked, this, [this] { TakeCurrentBill(); });
    resize(360, 240);
}

// The data source is a member and is destroyed before the grid, which is a child widget deleted
// later by the base class. The grid therefore lets go of it first.
TVQReportShowBlNoFm::~TVQReportShowBlNoFm() { BlNoList->SetDataSource(nullptr); }

// Each bill takes three entries: kind, number and field name. Seven entries give two rows, and the
// incomplete rest is ignored.
void TVQReportShowBlNoFm::SetBills(const QStringList& triples)
{
    SelectedBill.clear();
    // The grid is cut off from the data set while its fields and rows are rebuilt, and connected
    // again at the end.
    m_source.setDataSet(nullptr);
    ClientDataSet1.Close();
    ClientDataSet1.FieldDefs().Clear();
    ClientDataSet1.FieldDefs().Add(QStringLiteral("BlKindName"), ftString, 33);
    ClientDataSet1.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 35);
    ClientDataSet1.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 30);
    ClientDataSet1.FieldDefs().Add(QStringLiteral("BlKindFieldName"), ftString, 30);
    ClientDataSet1.CreateDataSet();
    QStringList kinds;
    for (qsizetype i = 0; i + 2 < triples.size(); i += 3) {
        // The name stays empty until the lookup below, and remains so for a kind that is not
        // found.
        ClientDataSet1.AppendRecord({QString(), triples[i + 1], triples[i], triples[i + 2]});
        if (!kinds.contains(triples[i]))
            kinds << triples[i];
    }
    // The kinds' names, the kinds as parameters.
    QHash<QString, QString> names;
    // Without a data module or any kinds the query is skipped, since an empty IN list is not valid
    // SQL.
    if (TvqDM* dm = DataModule(); dm && !kinds.isEmpty()) {
        QStringList marks;
        // One parameter for each distinct kind: two kinds give "IN (:K0,:K1)", with the values
        // bound separately and not written into the SQL text.
        for (int i = 0; i < kinds.size(); ++i)
            marks << QStringLiteral(":K%1").arg(i);
        TADODataSet rows;
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(QStringLiteral("SELECT BlKindNo, BlKindName FROM TAS030 WHERE BlKindNo IN (%1)").arg(marks.join(u',')));
        for (int i = 0; i < kinds.size(); ++i)
            rows.Parameters().ParamByName(QStringLiteral("K%1").arg(i)).SetValue(kinds[i]);
        rows.Open();
        // Keys are trimmed here and again at the lookup, so padding in either place does not
        // prevent a match.
        for (rows.First(); !rows.Eof(); rows.Next())
            names.insert(rows.Fields(0).AsString().trimmed(), rows.Fields(1).AsString().trimmed());
    }
    for (ClientDataSet1.First(); !ClientDataSet1.Eof(); ClientDataSet1.Next())
        if (const auto it = names.constFind(ClientDataSet1.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed()); it != names.cend()) {
            ClientDataSet1.Edit();
            ClientDataSet1.FieldByName(QStringLiteral("BlKindName")).SetValue(*it);
            ClientDataSet1.Post();
        }
    ClientDataSet1.FieldByName(QStringLiteral("BlKindName")).SetDisplayLabel(QStringLiteral("单据种类"));
    ClientDataSet1.FieldByName(QStringLiteral("BlNo")).SetDisplayLabel(QStringLiteral("单据号码"));
    // Hidden from the user but still needed, as TakeCurrentBill returns both fields.
    ClientDataSet1.FieldByName(QStringLiteral("BlKindNo")).SetVisible(false);
    ClientDataSet1.FieldByName(QStringLiteral("BlKindFieldName")).SetVisible(false);
    ClientDataSet1.First();
    m_source.setDataSet(&ClientDataSet1);
    BlNoList->Columns().RebuildFromFields(ClientDataSet1);
}

// Serves the button and the double click alike. With an empty list it still closes with mrOk, so
// the caller has to check whether SelectedBill is empty.
void TVQReportShowBlNoFm::TakeCurrentBill()
{
    if (ClientDataSet1.Active() && !ClientDataSet1.IsEmpty())
        SelectedBill = QStringList{ClientDataSet1.FieldByName(QStringLiteral("BlKindNo")).AsString(),
                                   ClientDataSet1.FieldByName(QStringLiteral("BlNo")).AsString(),
                                   ClientDataSet1.FieldByName(QStringLiteral("BlKindFieldName")).AsString()};
    setModalResult(mrOk);
}

int TVQReportShowBlNoFm::Execute()
{
    if (runner())
        return runner()(*this);
    return ShowModal();
}

void TVQReportShowBlNoFm::SetRunner(std::function<int(TVQReportShowBlNoFm&)> run) { runner() = std::move(run); }

} // namespace orvia
