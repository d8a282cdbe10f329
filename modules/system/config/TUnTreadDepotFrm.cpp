/*
 * Shows one row of two radio buttons per return-bill kind and keeps the result as a single
 * configuration text. FormCreate sets the buttons from the stored text, Text() turns them back
 * into a comma-separated list of codes, and Save writes that list. Rows, groups and kinds are tied
 * together by position alone, in the order of ReturnBillKinds.
 */
#include "modules/system/config/TUnTreadDepotFrm.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/system/config/ReturnBillDepots.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::system {

namespace {
// Indexed by row while looping over ReturnBillKinds, so a further kind needs a further name here.
const char* const GroupNames[] = {"JTGroup", "XTGroup", "LTGroup", "JHGroup", "HRGroup"};
}

TUnTreadDepotFrm::TUnTreadDepotFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("UnTreadDepotFrm"));
    setCaption(QStringLiteral("退回类单据仓库约束设置窗"));
    auto* grid = new QGridLayout(ClientArea());
    int row = 0;
    for (const ReturnBillKind& k : ReturnBillKinds) {
        auto* group = new QButtonGroup(this);
        group->setObjectName(QString::fromLatin1(GroupNames[row]));
        grid->addWidget(new QLabel(QString::fromUtf8(k.label), ClientArea()), row, 0);
        int i = 0;
        for (const char* choice : {"控制", "不控制"}) {
            auto* b = new QRadioButton(QString::fromUtf8(choice), ClientArea());
            group->addButton(b, i);
            // `i` is the button id before the increment and the grid column after it: 控制 has id 0
            // in column 1, 不控制 id 1 in column 2.
            grid->addWidget(b, row, ++i);
        }
        Groups.push_back(group);
        ++row;
    }
    btnCancel()->setText(QStringLiteral("取消"));
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        Save();
        setModalResult(mrOk);
    });
}

void TUnTreadDepotFrm::FormCreate()
{
    TvqDialog::FormCreate();
    const QString stored = GetSysCfgText(ReturnDepotKey);
    int row = 0;
    // A kind is constrained when its code occurs anywhere in the text; an empty text sets all rows
    // to 不控制.
    for (const ReturnBillKind& k : ReturnBillKinds)
        Groups[row++]->button(stored.contains(QString::fromLatin1(k.code)) ? 0 : 1)->setChecked(true);
}

QString TUnTreadDepotFrm::Text() const
{
    QStringList codes;
    int row = 0;
    for (const ReturnBillKind& k : ReturnBillKinds)
        if (Groups[row++]->checkedId() == 0) codes << QString::fromLatin1(k.code);
    return codes.join(u',');
}

bool TUnTreadDepotFrm::Save()
{
    bool written = false;
    try {
        // An exception and a false result end in the same failure message.
        written = SaveSysCfgText(ReturnDepotKey, Text(), ReturnDepotExp, 2);
    } catch (const std::exception&) {
        written = false;
    }
    MessageBox(this, written ? QStringLiteral("设置成功！") : QStringLiteral("设置失败！"), QStringLiteral("提示"),
               MB_OK | (written ? MB_ICONINFORMATION : MB_ICONERROR));
    return written;
}

} // namespace orvia::modules::system
