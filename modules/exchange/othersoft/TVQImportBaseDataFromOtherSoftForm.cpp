#include "modules/exchange/othersoft/TVQImportBaseDataFromOtherSoftForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/exchange/othersoft/OtherSoftKinds.h"
#include "modules/exchange/othersoft/TVQImportFromOtherSoftRule.h"
#include "modules/exchange/windows/CheckedRows.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::exchange {

namespace {

const QString Mark = QStringLiteral("mark");

// Keeps the list's controls disabled and the wait cursor up while a run lasts.
class RunGuard {
public:
    explicit RunGuard(QWidget* list) : m_list(list)
    {
        m_list->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunGuard()
    {
        QApplication::restoreOverrideCursor();
        m_list->setEnabled(true);
    }

private:
    QWidget* m_list;
};

} // namespace

TVQImportBaseDataFromOtherSoftForm::TVQImportBaseDataFromOtherSoftForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQImportBaseDataFromOtherSoftForm"));
    setCaption(QStringLiteral("同步基础数据窗"));
    resize(640, 420);
    PanelTitle()->setFixedHeight(0);
    panButton()->setFixedHeight(0);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* tools = new QHBoxLayout;
    tools->setObjectName(QStringLiteral("ToolBar"));
    ToolButtonQuery = new QPushButton(QStringLiteral("同步"), ClientArea());
    ToolButtonQuery->setObjectName(QStringLiteral("ToolButtonQuery"));
    ToolButton1 = new QPushButton(QStringLiteral("退出"), ClientArea());
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    tools->addWidget(ToolButtonQuery);
    tools->addWidget(ToolButton1);
    tools->addStretch(1);
    layout->addLayout(tools);
    Label1 = new QLabel(QStringLiteral("待同步基础数据:"), ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    layout->addWidget(gridResult, 1);
    connect(ToolButtonQuery, &QPushButton::clicked, this, [this] { ActionImportExecute(); });
    connect(ToolButton1, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TVQImportBaseDataFromOtherSoftForm::~TVQImportBaseDataFromOtherSoftForm()
{
    m_select.reset();
    gridResult->SetDataSet(nullptr);
}

void TVQImportBaseDataFromOtherSoftForm::SetSourceOrigin(const QString& originNo, const QString& kind)
{
    m_origin = originNo;
    m_kind = kind;
}

void TVQImportBaseDataFromOtherSoftForm::FormShow()
{
    TvqDialog::FormShow();
    if (!m_firstShow) return;
    m_firstShow = false;
    ReopenList();
}

void TVQImportBaseDataFromOtherSoftForm::ReopenList()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm || m_listSql.isEmpty()) return;
    const QStringList chosen = [&] {
        QStringList keys;
        if (m_select) m_select->GetSelectedList(keys);
        return keys;
    }();
    m_select.reset();
    gridResult->SetDataSet(nullptr);
    auto list = bills::openRows(dm->DBConn, m_listSql);
    FillCheckedRows(BaseDataSet, *list, Mark);
    const std::pair<const char*, const char16_t*> titles[] = {{"ViewName", u"视图名称"}, {"Name", u"基础数据"}, {"Memo", u"基础数据内容"}};
    for (const auto& [field, title] : titles)
        if (TField* f = BaseDataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf16(title));
    gridResult->SetDataSet(&BaseDataSet);
    m_select = std::make_unique<TGridSelect>(gridResult, Mark, m_keyField);
    m_select->Checkable = true;
    m_select->SelectKeys(chosen);
}

void TVQImportBaseDataFromOtherSoftForm::ActionImportExecute()
{
    if (!m_select || m_select->SelectedCount() == 0) {
        MessageBox(this, QStringLiteral("请勾选需要同步的基础数据！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    synchronizeChosen();
}

void TVQImportBaseDataFromOtherSoftForm::synchronizeChosen()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return;
    QStringList lines;
    {
        RunGuard guard(gridResult);
        // The chosen kinds in the order of the list, which is the order they depend on each other.
        std::vector<std::pair<QString, QString>> chosen;
        for (BaseDataSet.First(); !BaseDataSet.Eof(); BaseDataSet.Next()) {
            const QString view = BaseDataSet.FieldByName(m_keyField).AsString().trimmed();
            if (m_select->IsSelected(Variant(view))) chosen.emplace_back(view, BaseDataSet.FieldByName(QStringLiteral("Name")).AsString().trimmed());
        }
        for (const auto& [view, name] : chosen) {
            const othersoft::BaseKind* known = othersoft::FindKnownBaseView(view);
            if (!known || !TVQImportFromOtherSoftRule::WritesView(view)) {
                MessageBox(this, TVQImportFromOtherSoftRule::NotSupportedMessage(name), captionHint(), MB_OK | MB_ICONINFORMATION);
                lines << name + QStringLiteral("：不支持");
                continue;
            }
            try {
                if (!HasOutsideView(dm->DBConn, m_origin, m_kind, view)) {
                    MessageBox(this,
                               QStringLiteral("不能同步：") + name + QStringLiteral("数据") + QStringLiteral("\n\r") + QStringLiteral("在数据库:") +
                                   m_database + QStringLiteral("中不存在") + view + QStringLiteral("视图"),
                               captionHint(), MB_OK);
                    lines << name + QStringLiteral("：视图不存在");
                    continue;
                }
                std::unique_ptr<TADOStoredProc> rows = OpenOutsideRows(dm->DBConn, m_origin, m_kind, view, OutsideFilter());
                QStringList missing;
                for (const QString& c : known->required)
                    if (!rows->FindField(c)) missing << c;
                if (!missing.isEmpty()) {
                    MessageBox(this,
                               QStringLiteral("不能同步：") + name + QStringLiteral("数据") + QStringLiteral("\n\r") + QStringLiteral("请检查 ") + view +
                                   QStringLiteral("视图 ") + missing.join(u',') + QStringLiteral(" 字段"),
                               captionHint(), MB_OK);
                    lines << name + QStringLiteral("：视图缺少字段");
                    break;
                }
                if (rows->IsEmpty()) continue;
                TVQImportFromOtherSoftRule rule(dm->DBConn, *rows, nullptr, nullptr, m_origin);
                rule.Owner = this;
                rule.MasterViewName = view;
                rule.MasterFields = known->required.join(u',');
                rule.KeyField = known->keyColumn;
                const OtherSoftResult r = rule.SyncBaseData();
                if (!r.failed.isEmpty()) lines << name + QStringLiteral("：同步失败");
                else if (!r.dropped.isEmpty())
                    lines << name + QStringLiteral("：新增%1条，%2条未同步").arg(r.written).arg(r.dropped.size());
            } catch (const std::exception& e) {
                // The origin cannot be read (a missing driver, a view refused): the reason is shown, the next kind follows.
                MessageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
                lines << name + QStringLiteral("：") + QString::fromUtf8(e.what());
            }
        }
    }
    ReopenList();
    m_report = QStringLiteral("同步完成！");
    if (!lines.isEmpty()) m_report += QStringLiteral("\n\r") + lines.join(QStringLiteral("\n\r"));
    MessageBox(this, m_report, captionHint(), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::exchange
