/*
 * Shows two operator lists and copies the rights of the first chosen operator to the second.
 * Prepare fills both boxes from one query and keeps each LoginID as item data, with 0 on the
 * prompt row. Copy reads those numbers back, turns away unusable choices and then leaves the work
 * to CopyOperatorRights. Prepare has to run before Choose or Copy, because boxes without rows read
 * as 0.
 */
#include "modules/system/rights/TCopyPermitForm.h"

#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/FormQueries.h"
#include "modules/system/rights/TAssignPermitForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TCopyPermitForm::TCopyPermitForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("CopyPermitForm"));
    setCaption(QStringLiteral("权限复制"));
    resize(424, 198);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("操作员之间互相复制权限。"), this));
    auto* sentence = new QHBoxLayout;
    sentence->addWidget(new QLabel(QStringLiteral("将"), this));
    CmbSource = new QComboBox(this);
    CmbSource->setObjectName(QStringLiteral("CmbSource"));
    sentence->addWidget(CmbSource, 1);
    sentence->addWidget(new QLabel(QStringLiteral("的权限复制给"), this));
    CmbTarget = new QComboBox(this);
    CmbTarget->setObjectName(QStringLiteral("CmbTarget"));
    sentence->addWidget(CmbTarget, 1);
    layout->addLayout(sentence);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* copy = new QPushButton(QStringLiteral("复制(&C)"), this);
    copy->setObjectName(QStringLiteral("BtnCopy"));
    copy->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("退出(&X)"), this);
    close->setObjectName(QStringLiteral("BtnExit"));
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    // Copy sets no modal result, so the form stays open for another pair and even a finished copy
    // ends here with mrCancel.
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

// Both boxes are filled from a single result set, which is why the inner loop returns to First for
// the second box. A repeated call doesn't double the rows, but it puts both boxes back on the
// prompt.
void TCopyPermitForm::Prepare()
{
    TADODataSet operators;
    OpenAssignableOperators(operators, DataModule());
    for (QComboBox* box : {CmbSource, CmbTarget}) {
        box->clear();
        box->addItem(QStringLiteral("请选择操作者"), 0);
        for (operators.First(); !operators.Eof(); operators.Next()) {
            const int loginId = operators.FieldByName(QStringLiteral("LoginID")).AsInteger();
            box->addItem(QStringLiteral("%1 %2").arg(loginId).arg(FieldText(operators, "EmpNm")), loginId);
        }
    }
}

// findData gives -1 for an unknown LoginID; max turns that into row 0, the prompt.
void TCopyPermitForm::Choose(QComboBox& box, int loginId) { box.setCurrentIndex(std::max(0, box.findData(loginId))); }

void TCopyPermitForm::Copy()
{
    const int source = CmbSource->currentData().toInt();
    const int target = CmbTarget->currentData().toInt();
    // 0 comes from the prompt row and also from a box without rows, whose empty data converts to
    // 0.
    if (source == 0 || target == 0) return info(QStringLiteral("请选择操作者！"));
    if (source == target) return info(QStringLiteral("操作者相同了！"));
    TADODataSet held;
    OpenCondition(held, DataModule(),
                  TSqlCondition(QStringLiteral("S")).sql(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = ")).value(source));
    // One row is enough to go on. A source without rights is turned away before anything is asked
    // of CopyOperatorRights.
    if (held.IsEmpty()) return info(QStringLiteral("源操作者尚未分配权限！"));
    try {
        CopyOperatorRights(source, target, DataModule() ? &DataModule()->DBConn : nullptr);
    } catch (const Exception& e) {
        MessageBox(this, QStringLiteral("不能保存数据！\n") + e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        // Leaves before the success message; both choices stay as they were for another try.
        return;
    }
    info(QStringLiteral("复制成功！"));
}

void TCopyPermitForm::info(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

} // namespace orvia::modules::system
