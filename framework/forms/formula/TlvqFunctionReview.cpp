#include "framework/forms/formula/TlvqFunctionReview.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/BillOpening.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

bool isNumber(TFieldType type) { return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd; }

} // namespace

TlvqFunctionReview::TlvqFunctionReview(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("lvqFunctionReview"));
    setWindowTitle(QStringLiteral("函数合计值明细记录回溯窗"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("退出"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setToolTip(QStringLiteral("退出单据"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    auto* columns = new QPushButton(QStringLiteral("字段"), this);
    columns->setObjectName(QStringLiteral("btnViewCol"));
    columns->setToolTip(QStringLiteral("显示（隐藏）列"));
    connect(columns, &QPushButton::clicked, this, [this] { ViewColumns(); });
    bar->addWidget(columns);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    ReViewGrid = new TDBGrid(this);
    ReViewGrid->setObjectName(QStringLiteral("ReViewGrid"));
    ReViewGrid->SetReadOnly(true);
    ReViewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReViewGrid->SetDataSource(&m_source);
    layout->addWidget(ReViewGrid, 1);
    connect(ReViewGrid, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentVoucher(); });
    OpenVoucher = [](const QString& kind, const QString& key, const QString& keyField) { OpenBill(kind, key, keyField); };
}

TlvqFunctionReview::~TlvqFunctionReview()
{
    storeLayout();
    ReViewGrid->SetDataSource(nullptr);
}

void TlvqFunctionReview::storeLayout()
{
    if (!LayoutStore || !m_layoutLoaded) return;
    try {
        saveGridLayout(*ReViewGrid, *LayoutStore, LayoutUser, objectName(), ReViewGrid->objectName());
    } catch (const std::exception&) {
        // The layout is a matter of looks.
    }
}

void TlvqFunctionReview::SetDataSet(TDataSet& rows)
{
    m_rows = &rows;
    // The detail rows are voucher lines: their captions are those of the voucher views.
    if (DataModule())
        for (const char* view : {"vcc003", "vcc014", "vcc002", "VCC001_01"}) SetDisplayLabels(rows, QString::fromLatin1(view));
    m_source.setDataSet(&rows);
    ReViewGrid->Columns().RebuildFromFields(rows);
    if (LayoutStore && !m_layoutLoaded) {
        try {
            loadGridLayout(*ReViewGrid, *LayoutStore, LayoutUser, objectName(), ReViewGrid->objectName());
        } catch (const std::exception&) {
            // Without the operator's layout the columns stay as the rows have them.
        }
        m_layoutLoaded = true;
    }
    RefreshFooter();
}

void TlvqFunctionReview::ViewColumns()
{
    if (!m_rows || !m_rows->Active()) return;
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*ReViewGrid);
    if ((RunColumnDialog ? RunColumnDialog(dialog) : dialog.ShowModal()) == mrOk) dialog.ApplyToGridEh(*ReViewGrid);
}

void TlvqFunctionReview::RefreshFooter()
{
    m_sumFields.clear();
    m_labelField.clear();
    if (!m_rows)
        return;
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        const TField& f = m_rows->Fields(i);
        if (!f.Visible())
            continue;
        if (isNumber(f.DataType()))
            m_sumFields << f.FieldName();
        else if (m_labelField.isEmpty() && f.DataType() != ftFloat && f.DataType() != ftCurrency)
            m_labelField = f.FieldName();
    }
    for (int i = 0; i < ReViewGrid->Columns().Count(); ++i) {
        TColumn& c = ReViewGrid->Columns()[i];
        if (c.FieldName().compare(m_labelField, Qt::CaseInsensitive) == 0) {
            c.SetFooterValueType(fvtStaticText);
            c.SetFooterText(QStringLiteral(" 合计:"));
        } else if (m_sumFields.contains(c.FieldName(), Qt::CaseInsensitive)) {
            c.SetFooterValueType(fvtSum);
        }
    }
    ReViewGrid->SetFooterRowCount(m_rows->Active() && !m_rows->IsEmpty() ? 1 : 0);
    ReViewGrid->viewport()->update();
}

void TlvqFunctionReview::OpenCurrentVoucher()
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return;
    TField* voucher = m_rows->FindField(QStringLiteral("VoucherID"));
    if (!voucher || voucher->AsString().trimmed().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (OpenVoucher) OpenVoucher(QStringLiteral("TCC001"), voucher->AsString().trimmed(), QStringLiteral("VoucherID"));
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
}

std::vector<std::pair<QString, QString>> FunctionReviewParameters(const QString& params)
{
    std::vector<std::pair<QString, QString>> items;
    QString item;
    bool quoted = false;
    const auto flush = [&] {
        const int eq = int(item.indexOf(u'='));
        if (eq > 0)
            items.emplace_back(item.left(eq).trimmed(), item.mid(eq + 1));
        item.clear();
    };
    for (const QChar c : params) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' || (c == u' ' && !quoted))
            flush();
        else
            item += c;
    }
    flush();
    return items;
}

void ShowFunctionReview(TADOConnection& connection, const QString& getDataProcNo, const QString& params,
                        const std::function<void(TlvqFunctionReview&)>& show)
{
    auto found = bills::openRows(connection, QStringLiteral("SELECT StorageProc FROM TAF224 WHERE GetDataProcNo = :N"),
                                 {{QStringLiteral("N"), Variant(getDataProcNo)}});
    if (found->RecordCount() != 1)
        throw Exception(QStringLiteral("没有找到对应的函数[%1]。").arg(getDataProcNo));
    TADOStoredProc proc;
    proc.Prepare(connection, found->Fields(0).AsString().trimmed() + QStringLiteral(";1"));
    // Only parameters the procedure has are set; the detail mode always.
    for (const auto& [name, value] : FunctionReviewParameters(params + QStringLiteral(";QueryType=1")))
        if (TParameter* p = proc.Parameters().FindParam(u'@' + name))
            p->SetValue(Variant(value));
    proc.Open();
    TlvqFunctionReview window(QApplication::activeWindow());
    if (TvqDM* dm = TvqDM::Instance()) {
        window.setDataModule(dm);
        window.LayoutStore = &dm->LayoutStore();
        window.LayoutUser = dm->LoginInfo.HandlerNo;
    }
    window.SetDataSet(proc);
    if (show) show(window);
    else window.ShowModal();
}

} // namespace orvia
