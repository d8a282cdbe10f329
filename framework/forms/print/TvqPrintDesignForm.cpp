#include "framework/forms/print/TvqPrintDesignForm.h"

#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TvqPrintDesignForm&)>& runner()
{
    static std::function<int(TvqPrintDesignForm&)> r;
    return r;
}

} // namespace

TvqPrintDesignForm::TvqPrintDesignForm(QWidget* parent)
    : QDialog(parent), m_panel(new TDesignPanel), m_scroll(new QScrollArea(this)), m_box(new QComboBox(this)),
      m_effective(new QCheckBox(QStringLiteral("是否生效打印:"), this)), m_status(new QLabel(this)), m_saveDlg(new TvqTemplateSaveDlg(this))
{
    setObjectName(QStringLiteral("PrintDesignForm"));
    setWindowTitle(QStringLiteral("打印预览/设计"));
    m_box->setObjectName(QStringLiteral("ComboBox1"));
    m_effective->setObjectName(QStringLiteral("cbxIfREALimite"));
    m_status->setObjectName(QStringLiteral("StatusBar"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("当前模板:"), this));
    bar->addWidget(m_box);
    const auto button = [&](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    button("BitBtn1", "新建", [this] {
        if (settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) NewTemplate();
    });
    button("BitBtn13", "保存", [this] { Save(); });
    button("BitBtn5", "另存为", [this] { SaveAs(); });
    button("BitBtn10", "删除", [this] { DeleteTemplate(); });
    button("btnText", "文本", [this] { m_panel->AddNewElement(QStringLiteral("TCellElement")); });
    button("btnLine", "斜线", [this] { m_panel->AddNewElement(QStringLiteral("TLineElement")); });
    button("btnRect", "矩型", [this] { m_panel->AddNewElement(QStringLiteral("TRectElement")); });
    button("BitBtn11", "撤销", [this] { m_panel->Undo(); });
    button("BitBtn12", "重做", [this] { m_panel->Redo(); });
    button("btnPrint", "打印", [this] {
        if (m_template && PrintHandler) PrintHandler(*m_template);
    });
    button("BitBtn18", "退出", [this] { reject(); });
    bar->addWidget(m_effective);
    bar->addStretch();
    layout->addLayout(bar);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setWidget(m_panel);
    m_scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    connect(m_box, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!m_filling) SwitchTemplate(name);
    });
    m_panel->OnTemplateRestored = [this] {
        if (m_template && DataOpener) DataOpener(*m_template);
    };
    resize(1000, 760);
}

TvqPrintDesignForm::~TvqPrintDesignForm() = default;

void TvqPrintDesignForm::SetTemplate(print::TBillPrintTemplate* printTemplate)
{
    if (printTemplate == m_template) return;
    m_template = printTemplate;
    m_panel->SetTemplate(printTemplate);
    fitPanel();
    m_panel->ClearSelection();
}

void TvqPrintDesignForm::fitPanel()
{
    if (!m_template) return;
    m_panel->SetPageSize(m_template->PaperWidth > 0 ? m_template->PaperWidth : 21000, m_template->PaperHeight > 0 ? m_template->PaperHeight : 29700);
}

QVariant TvqPrintDesignForm::GetFirstTemplateName() const
{
    const QStringList names = m_template ? m_template->GetAllTemplateNames() : QStringList();
    return names.isEmpty() ? QVariant() : QVariant(names.front());
}

void TvqPrintDesignForm::showStatus()
{
    m_status->setText(m_currentName.isNull() ? QStringLiteral("新建套版") : QStringLiteral("当前套版：") + m_currentName.toString());
}

bool TvqPrintDesignForm::LoadTemplate(const QVariant& name)
{
    m_currentName = QVariant();
    WaitCursor wait;
    if (name.isNull() || !m_template) {
        fitPanel();
        m_panel->ClearSelection();
        showStatus();
        return false;
    }
    m_panel->ClearSelection();
    if (m_template->LoadFromTable(name.toString())) {
        m_currentName = name;
        m_effective->setChecked(m_template->IsEffectiveOnly(name.toString()));
    }
    fitPanel();
    showStatus();
    m_panel->ClearUndoHistory();
    m_panel->ClearRedoHistory();
    return true;
}

void TvqPrintDesignForm::afterChange()
{
    m_panel->ClearUndoHistory();
    m_panel->ClearRedoHistory();
    FillTemplateNames();
    showStatus();
    m_panel->update();
}

void TvqPrintDesignForm::NewTemplate()
{
    if (!m_template) return;
    if (DefaultTemplateBuilder) DefaultTemplateBuilder(*m_template);
    if (DataOpener) DataOpener(*m_template);
    m_template->PaperWidth = 21000;
    m_template->PaperHeight = 29700;
    m_template->CheckDetailTable();
    fitPanel();
    m_panel->ClearSelection();
    m_currentName = QVariant();
    m_effective->setChecked(false);
    afterChange();
}

bool TvqPrintDesignForm::Save()
{
    if (!m_template) return false;
    if (m_currentName.isNull()) return SaveAs();
    try {
        WaitCursor wait;
        m_template->SaveToTable(m_currentName.toString(), -1, m_effective->isChecked());
    } catch (const Exception&) {
        // A failing write leaves the designer as it was.
        return false;
    }
    afterChange();
    return true;
}

bool TvqPrintDesignForm::SaveAs()
{
    if (!m_template) return false;
    m_saveDlg->SetMode(0);
    m_saveDlg->BillBox()->hide();
    m_saveDlg->LoadNames(m_template->GetAllTemplateNames());
    m_saveDlg->SetName(m_currentName.toString());
    if (!m_saveDlg->Execute()) return false;
    try {
        WaitCursor wait;
        m_template->SaveToTable(m_saveDlg->Name(), m_saveDlg->BillTemplate() ? 1 : 0, m_effective->isChecked());
    } catch (const Exception&) {
        return false;
    }
    m_currentName = m_saveDlg->Name();
    afterChange();
    return true;
}

void TvqPrintDesignForm::DeleteTemplate()
{
    if (!m_template || m_currentName.isNull()) return;
    const QString name = m_currentName.toString();
    if (messageBox(this, QStringLiteral("您确定删除套板“") + name + QStringLiteral("”吗？"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    m_template->DeleteFromTable(name);
    m_currentName = GetFirstTemplateName();
    FillTemplateNames();
    if (!m_currentName.isNull()) SwitchTemplate(m_currentName.toString());
    afterChange();
}

void TvqPrintDesignForm::SwitchTemplate(const QString& name)
{
    if (!m_template || name == m_currentName.toString()) return;
    if (!settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) {
        FillTemplateNames();
        return;
    }
    if (name.isEmpty() || !LoadTemplate(name)) return;
    if (DataOpener) DataOpener(*m_template);
    afterChange();
}

void TvqPrintDesignForm::FillTemplateNames()
{
    m_filling = true;
    m_box->clear();
    if (m_template) m_box->addItems(m_template->GetAllTemplateNames());
    m_box->setCurrentText(m_currentName.toString());
    if (m_currentName.isNull()) m_box->setCurrentIndex(-1);
    m_filling = false;
}

bool TvqPrintDesignForm::settleChanges(const QString& question, bool saveAs)
{
    if (!m_panel->CanUndo()) return true;
    switch (messageBox(this, question, QStringLiteral("消息"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return saveAs ? SaveAs() : Save();
    case IDNO: return true;
    default: return false;
    }
}

void TvqPrintDesignForm::reject()
{
    if (settleChanges(QStringLiteral("是否保存更改？"), true)) QDialog::reject();
}

void TvqPrintDesignForm::closeEvent(QCloseEvent* event)
{
    if (isVisible() && !settleChanges(QStringLiteral("是否保存更改？"), true)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TvqPrintDesignForm::SetRunner(std::function<int(TvqPrintDesignForm&)> r) { runner() = std::move(r); }

int TvqPrintDesignForm::Execute()
{
    FillTemplateNames();
    showStatus();
    if (runner()) {
        show();
        const int result = runner()(*this);
        hide();
        return result;
    }
    return exec();
}

} // namespace orvia
