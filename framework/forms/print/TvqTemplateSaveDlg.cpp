/*
 * Asks for a template name in one of two modes, typed or picked to save and picked to load. Every
 * way of closing through accept, reject or a runner passes through done, which holds back a
 * confirmation without a name, and Execute reports the result that is left after that check.
 */
#include "framework/forms/print/TvqTemplateSaveDlg.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// One runner shared by all dialogs; as a local static it is created at first use, whatever the
// order of start-up.
std::function<int(TvqTemplateSaveDlg&)>& runner()
{
    static std::function<int(TvqTemplateSaveDlg&)> r;
    return r;
}

} // namespace

TvqTemplateSaveDlg::TvqTemplateSaveDlg(QWidget* parent)
    : QDialog(parent), m_name(new QComboBox(this)), m_bill(new QCheckBox(QStringLiteral("保存为票据打印模板"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("TemplateSaveDlg"));
    setWindowTitle(QStringLiteral("保存/加载"));
    m_name->setObjectName(QStringLiteral("cbxName"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("套板名称："), this));
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    layout->addWidget(m_bill);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetMode(0);
}

void TvqTemplateSaveDlg::SetMode(int mode)
{
    m_mode = mode;
    m_name->setEditable(mode == 0);
    m_bill->setVisible(mode == 0);
    setWindowTitle(mode == 0 ? QStringLiteral("保存模板") : QStringLiteral("加载模板"));
    m_ok->setText(mode == 0 ? QStringLiteral("确定") : QStringLiteral("加载"));
    // In load mode this button offers a new template but still rejects the dialog, so Execute
    // answers false for it just as for closing the window.
    m_cancel->setText(mode == 0 ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void TvqTemplateSaveDlg::LoadNames(const QStringList& names)
{
    // addItems appends, so the names of an earlier call have to go first.
    m_name->clear();
    m_name->addItems(names);
    if (!names.isEmpty()) m_name->setCurrentIndex(0);
}

QString TvqTemplateSaveDlg::Name() const { return m_name->currentText().trimmed(); }

// In save mode any text is accepted; in load mode a name that is not in the list leaves the
// selection as it was.
void TvqTemplateSaveDlg::SetName(const QString& name) { m_name->setCurrentText(name); }

bool TvqTemplateSaveDlg::BillTemplate() const { return m_bill->isVisible() && m_bill->isChecked(); }

void TvqTemplateSaveDlg::SetRunner(std::function<int(TvqTemplateSaveDlg&)> r) { runner() = std::move(r); }

bool TvqTemplateSaveDlg::Execute()
{
    m_name->setFocus();
    if (runner()) {
        show();
        const int result = runner()(*this);
        done(result);
        // Reads the stored result, not the runner's, because done may have turned an acceptance
        // into a rejection.
        return this->result() == QDialog::Accepted;
    }
    return exec() == QDialog::Accepted;
}

void TvqTemplateSaveDlg::done(int result)
{
    // Name is trimmed, so a name of blanks counts as empty.
    if (result == QDialog::Accepted && Name().isEmpty()) {
        messageBox(this, QStringLiteral("请输入套板名称。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // With a runner nobody is there to type a name, so the dialog closes as rejected.
        if (!runner()) return; // stays open
        result = QDialog::Rejected;
    }
    QDialog::done(result);
}

} // namespace orvia
