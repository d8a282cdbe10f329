/*
 * Adds OK and Cancel below the two column lists and turns the way the dialog ends, by a button or
 * by an installed runner, into the bool that Execute() returns.
 */
#include "framework/forms/print/TListFieldsDlg.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvia {

namespace {

// One runner serves every instance of the dialog and stays installed until SetRunner() replaces
// it; an empty function means none.
std::function<int(TListFieldsDlg&)>& runner()
{
    static std::function<int(TListFieldsDlg&)> r;
    return r;
}

} // namespace

TListFieldsDlg::TListFieldsDlg(QWidget* parent)
    : TTwoListFieldDialog(parent, {QStringLiteral("隐藏列"), QStringLiteral("显示列"), "actShow", "actHide", true})
{
    setObjectName(QStringLiteral("ListFieldsDlg"));
    setCaption(QStringLiteral("列表字段选择框"));
    resize(520, 400);
    QHBoxLayout* bottom = BottomRow();
    bottom->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    connect(m_ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TListFieldsDlg::SetRunner(std::function<int(TListFieldsDlg&)> r) { runner() = std::move(r); }

bool TListFieldsDlg::Execute()
{
    if (runner()) {
        show();
        // The runner's return value alone decides here; a modal result set by a button click
        // meanwhile is not read.
        const int result = runner()(*this);
        hide();
        return result == mrOk;
    }
    return ShowModal() == mrOk;
}

} // namespace orvia
