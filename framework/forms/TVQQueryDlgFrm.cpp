/*
 * Builds a condition window, a white panel above a bar with two buttons, whose clicks do no more
 * than set the modal result.
 */
#include "framework/forms/TVQQueryDlgFrm.h"

#include "framework/forms/DialogParts.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQQueryDlgFrm::TVQQueryDlgFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQQueryDlgFrm"));
    resize(691, 414);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_panQuery = dialogparts::whitePanel(this, QStringLiteral("panQuery"));
    // Stretch 1 gives this panel the height that the button bar leaves over.
    layout->addWidget(m_panQuery, 1);
    m_panButton = dialogparts::buttonPanel(this, 23);
    layout->addWidget(m_panButton);
    m_btnOK = dialogparts::addButton(m_panButton, QStringLiteral("btnOK"), QStringLiteral("确定"));
    m_btnOK->setDefault(true);
    m_btnCancel = dialogparts::addButton(m_panButton, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(m_btnOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQQueryDlgFrm::FormCreate()
{
    TvqRootForm::FormCreate();
    // Called from here rather than from the constructor, where the virtual call would still end in
    // this class's empty version.
    InitQueryDialog();
}

} // namespace orvia
