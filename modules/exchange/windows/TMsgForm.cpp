/*
 * Lists the base records that outside rows name and this account set lacks, and asks whether to go
 * on. CheckAndShow drives it: it empties the list, has TBillCheck open the chosen rows and load
 * what they refer to, passes each pending record to AddPending, sorts, and runs the window only if
 * the list has rows. DataSetResult is the shared state: the grid displays it, and sorting gives it
 * a new index.
 */
#include "modules/exchange/windows/TMsgForm.h"

#include "framework/forms/sheet/GridExport.h"
#include "modules/exchange/check/TBillCheck.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::exchange {

TMsgForm::TMsgForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("MsgForm"));
    setCaption(QStringLiteral("待同步基础数据提示窗"));
    resize(425, 371);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("        当前账套不存在以下基础数据，是否进行基础同步？"), this));
    DataSetResult.FieldDefs().Add(QStringLiteral("BaseKindNo"), ftString, 20);
    DataSetResult.FieldDefs().Add(QStringLiteral("BaseKindName"), ftString, 50);
    DataSetResult.FieldDefs().Add(QStringLiteral("ValueName"), ftString, 100);
    DataSetResult.CreateDataSet();
    // Hidden but still needed: CheckAndShow orders the list by it. The fields can be set up only
    // after CreateDataSet has made them.
    DataSetResult.FieldByName(QStringLiteral("BaseKindNo")).SetVisible(false);
    DataSetResult.FieldByName(QStringLiteral("BaseKindName")).SetDisplayLabel(QStringLiteral("基础种类"));
    DataSetResult.FieldByName(QStringLiteral("ValueName")).SetDisplayLabel(QStringLiteral("基础名称"));
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetDataSet(&DataSetResult);
    gridResult->OnTitleClick = [this](TColumn& column) { SortByColumn(column.FieldName()); };
    layout->addWidget(gridResult, 1);
    auto* buttons = new QHBoxLayout;
    OutPutBtn = new QPushButton(QStringLiteral("导出"), this);
    OutPutBtn->setObjectName(QStringLiteral("OutPutBtn"));
    buttons->addWidget(OutPutBtn);
    connect(OutPutBtn, &QPushButton::clicked, this, [this] { Export(); });
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnActionCancel = new QPushButton(QStringLiteral("取消"), this);
    btnActionCancel->setObjectName(QStringLiteral("btnActionCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnActionCancel);
    layout->addLayout(buttons);
    // The result set here ends the modal run and is what CheckAndShow returns, so its caller can
    // tell going on from cancelling.
    connect(btnOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnActionCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Case is ignored, so "taf066" also gives 部门. An unknown kind gives an empty text, and AddPending
// then still lists the record, with its kind name blank.
QString TMsgForm::GetBaseKindName(const QString& kind)
{
    static const std::pair<const char*, const char16_t*> names[] = {{"TAF022", u"公司"},     {"TAF066", u"部门"}, {"TAF074", u"员工"},
                                                                    {"TAF071", u"外部单位"}, {"TDF005", u"项目"}, {"TCB016", u"资金收付类型"},
                                                                    {"TAF068", u"商品"},     {"TAF062", u"仓库"}};
    for (const auto& [code, name] : names)
        if (kind.compare(QLatin1String(code), Qt::CaseInsensitive) == 0) return QString::fromUtf16(name);
    return {};
}

void TMsgForm::AddPending(const QString& kind, const QString& name)
{
    // Adds nothing for an empty kind or name, or for a name already listed, so twenty rows naming
    // the same department leave one line.
    if (kind.isEmpty() || name.isEmpty() || DataSetResult.Locate(QStringLiteral("ValueName"), Variant(name))) return;
    DataSetResult.Append();
    DataSetResult.FieldByName(QStringLiteral("BaseKindNo")).SetAsString(kind);
    DataSetResult.FieldByName(QStringLiteral("BaseKindName")).SetAsString(GetBaseKindName(kind));
    DataSetResult.FieldByName(QStringLiteral("ValueName")).SetAsString(name);
    DataSetResult.Post();
}

void TMsgForm::sortBy(const QString& field, bool descending)
{
    // The name "Order" is used again for each sort, so the former index has to go before a new one
    // can take it.
    if (DataSetResult.FindIndex(QStringLiteral("Order"))) DataSetResult.DeleteIndex(QStringLiteral("Order"));
    // The last argument names the descending fields; left empty, the order is ascending.
    DataSetResult.AddIndex(QStringLiteral("Order"), field, descending ? field : QString());
    DataSetResult.SetIndexName(QStringLiteral("Order"));
    DataSetResult.First();
}

void TMsgForm::SortByColumn(const QString& field)
{
    if (!DataSetResult.FindField(field)) return;
    // The flag is used first and flipped afterwards: starting at true, the first click sorts
    // descending and the second ascending. All columns share it, so a click on another column
    // carries on the alternation.
    sortBy(field, m_descending);
    m_descending = !m_descending;
}

bool TMsgForm::Export() { return ExportGridWithSaveDlg(*gridResult, QStringLiteral("待同步基础数据"), QStringLiteral(".xls|.xls")); }

int TMsgForm::CheckAndShow(TBillCheck& check, const QString& originNo, const QString& kind, const QStringList& keys)
{
    // The window object can be used for several checks, so the records of the last one are cleared
    // first.
    DataSetResult.EmptyDataSet();
    // The rows in one read, and what they name in a few more.
    std::unique_ptr<TDataSet> rows = check.OpenOutsideRows(kind, keys, originNo);
    // Has to come before the loop, which asks for the pending records row by row.
    check.PrefetchLookups(kind, *rows, originNo);
    for (rows->First(); !rows->Eof(); rows->Next())
        for (const auto& [base, name] : check.PendingBaseRecords(kind, *rows, originNo)) AddPending(base, name);
    // Listed by kind; the first title click sorts descending.
    sortBy(QStringLiteral("BaseKindNo"), false);
    // Set again on each run, since clicks in an earlier one may have left it false.
    m_descending = true;
    // mrNone means nothing was lacking and no question was asked, which a caller must keep apart
    // from mrCancel.
    if (DataSetResult.IsEmpty()) return mrNone;
    return runModal ? runModal(*this) : ShowModal();
}

} // namespace orvia::modules::exchange
