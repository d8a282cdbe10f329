/*
 * Keeps the posting modes of five keys in pairs of radio buttons and shows the pair of one key at
 * a time. The buttons are the only store: LoadModes fills them through SetMode, and GetMode reads
 * them back as "0" or "1". Closing with mrOk writes nothing, so the caller has to fetch the modes
 * itself.
 */
#include "modules/ledger/posting/TTAC031SetModeDg.h"

#include "framework/data/checks/PostingChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/Form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::ledger {

TTAC031SetModeDg::TTAC031SetModeDg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAC031SetModeDg"));
    setCaption(QStringLiteral("出账模式设置"));
    auto* grid = new QGridLayout(ClientArea());
    // The last column is the caption of mode "1"; the caption of mode "0" is the same for all
    // keys.
    const struct {
        const char* key;
        const char* label;
        const char* second;
    } keys[] = {{"TBC001", "进货出账模式:", "按明细出账"}, {"TBC003", "销货出账模式:", "按明细出账"}, {"TBC003_4", "服务收入出账模式:", "按明细出账"},
                {"ZJCZ", "资金出账模式:", "按公司账户"}, {"TBC028", "领用出账模式:", "按明细出账"}};
    int row = 0;
    for (const auto& k : keys) {
        const QString key = QString::fromLatin1(k.key);
        auto* label = new QLabel(QString::fromUtf8(k.label), ClientArea());
        auto* byBill = new QRadioButton(QStringLiteral("按单据出账"), ClientArea());
        auto* byDetail = new QRadioButton(QString::fromUtf8(k.second), ClientArea());
        byBill->setObjectName(key + QStringLiteral("Group0"));
        byDetail->setObjectName(key + QStringLiteral("Group1"));
        // Each key needs its own button group. Radio buttons under one parent exclude each other
        // by default, so choosing a mode for one key would otherwise clear that of another.
        auto* group = new QButtonGroup(this);
        group->setObjectName(key + QStringLiteral("Group"));
        group->addButton(byBill, 0);
        group->addButton(byDetail, 1);
        grid->addWidget(label, row, 0);
        grid->addWidget(byBill, row, 1);
        grid->addWidget(byDetail, row, 2);
        ++row;
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(byBill), static_cast<QWidget*>(byDetail)}) w->hide();
        m_groups.emplace(key, Group{label, byBill, byDetail});
    }
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TTAC031SetModeDg::ShowKind(const QString& key)
{
    // A key that is not in the map hides every group and leaves the caption as it was.
    for (auto& [name, g] : m_groups) {
        const bool shown = name.compare(key, Qt::CaseInsensitive) == 0;
        for (QWidget* w : {static_cast<QWidget*>(g.label), static_cast<QWidget*>(g.byBill), static_cast<QWidget*>(g.byDetail)})
            w->setVisible(shown);
        // The caption is made from the label: "进货出账模式:" loses its colon and becomes "进货出账模式设置".
        if (shown) setCaption(g.label->text().remove(u':') + QStringLiteral("设置"));
    }
}

QString TTAC031SetModeDg::GetMode(const QString& key) const
{
    // Hidden groups answer too, so all five modes can be read although one is shown.
    for (const auto& [name, g] : m_groups)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return g.byDetail->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

void TTAC031SetModeDg::SetMode(const QString& key, const QString& mode)
{
    // Any mode other than "1", an empty one included, chooses posting by bill.
    for (auto& [name, g] : m_groups)
        if (name.compare(key, Qt::CaseInsensitive) == 0) (mode == u"1" ? g.byDetail : g.byBill)->setChecked(true);
}

void TTAC031SetModeDg::LoadModes()
{
    TvqDM* dm = DataModule();
    // The trim matters because SetMode compares the whole text: "1 " would choose posting by bill.
    for (auto& [name, g] : m_groups) SetMode(name, checks::GetBillCZType(name, dm ? &dm->DBConn : nullptr).trimmed());
}

} // namespace orvia::modules::ledger
