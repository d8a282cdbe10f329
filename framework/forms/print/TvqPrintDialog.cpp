/*
 * Builds a modal print dialog with a copy count and a template list, and reports whether the user
 * accepted it. Execute refills the inputs from TemplateNames, then either hands the dialog to a
 * process-wide callback or runs the normal modal loop. Both buttons end in done, which stores the
 * chosen template for the caller to read afterwards.
 */
#include "framework/forms/print/TvqPrintDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Function-local static, so one callback serves every dialog; while it is empty, Execute uses
// exec.
std::function<int(TvqPrintDialog&)>& runner()
{
    static std::function<int(TvqPrintDialog&)> run;
    return run;
}

} // namespace

TvqPrintDialog::TvqPrintDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("打印"));
    auto* layout = new QVBoxLayout(this);
    auto* copies = new QFormLayout;
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("Copies"));
    m_copies->setRange(1, 999);
    copies->addRow(QStringLiteral("份数："), m_copies);
    layout->addLayout(copies);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("TemplateStrip"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(strip);
    row->addWidget(new QLabel(QStringLiteral("请选择套板："), strip));
    m_box = new QComboBox(strip);
    m_box->setObjectName(QStringLiteral("TemplateBox"));
    m_box->setEditable(false);
    m_box->setMinimumWidth(240);
    row->addWidget(m_box, 1);
    layout->addWidget(strip);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int TvqPrintDialog::Copies() const { return m_copies->value(); }

void TvqPrintDialog::SetCopies(int copies) { m_copies->setValue(copies); }

void TvqPrintDialog::SetRunner(std::function<int(TvqPrintDialog&)> run) { runner() = std::move(run); }

bool TvqPrintDialog::Execute()
{
    m_box->clear();
    m_box->addItems(TemplateNames);
    if (!TemplateNames.isEmpty()) m_box->setCurrentIndex(0);
    // Each run starts at 1, so a SetCopies call made before Execute is overwritten; the runner can
    // still change it.
    m_copies->setValue(1);
    if (runner()) {
        show();
        const int result = runner()(*this);
        // If the runner already closed the dialog through accept or reject, done has run and must
        // not run twice.
        if (isVisible()) done(result);
        return result == QDialog::Accepted;
    }
    return exec() == QDialog::Accepted;
}

// Also reached on cancel, so ChosenTemplateName changes then too; with no templates it becomes
// empty.
void TvqPrintDialog::done(int result)
{
    ChosenTemplateName = m_box->currentText();
    QDialog::done(result);
}

} // namespace orvia
