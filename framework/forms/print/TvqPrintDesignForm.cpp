#include "framework/forms/print/TvqPrintDesignForm.h"

#include "framework/forms/print/TDesignCommand.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TSelectAddItemsDlg.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QToolButton>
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

std::function<QString(bool, const QString&)>& fileChooser()
{
    static std::function<QString(bool, const QString&)> c;
    return c;
}

const QString prtFilter = QStringLiteral("打印模板 (*.Prt)");

// Label and value cells of several fields, pairs side by side from the
// page's top, a new line of pairs past 19300 units.
void layOutPairs(print::TBillPrintTemplate& t, int count, const std::function<print::TCellElement*(int)>& label,
                 const std::function<print::TCellElement*(int)>& value)
{
    int x = 0, y = 250;
    for (int i = 0; i < count; ++i) {
        print::TCellElement* l = label(i);
        l->SetBounds({x + 100, y, x + 1700, y + 500});
        t.AddElement(l);
        print::TCellElement* v = value(i);
        v->SetBounds({l->Left() + l->GetWidth() + 100, y, l->Left() + l->GetWidth() + 1600, y + 500});
        t.AddElement(v);
        x = v->Left() + v->GetWidth();
        y = v->Top();
        if (x > 19300) {
            x = 0;
            y += 750;
        }
    }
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
    // The tool panel: the selected element's properties, each control applying its tag.
    m_tools = new QWidget(this);
    m_tools->setObjectName(QStringLiteral("ToolPanel"));
    auto* tools = new QFormLayout(m_tools);
    m_printBox = new QCheckBox(m_tools);
    m_printBox->setObjectName(QStringLiteral("CheckBoxPrint"));
    tools->addRow(QStringLiteral("是否打印:"), m_printBox);
    auto* borderRow = new QHBoxLayout;
    const char* borderTips[] = {"显示隐藏底边", "显示隐藏顶边", "显示隐藏左边", "显示隐藏右边"};
    const char* borderNames[] = {"TBBottom", "TBTop", "TBLeft", "TBRight"};
    const char* borderText[] = {"底", "顶", "左", "右"};
    for (int i = 0; i < 4; ++i) {
        m_borders[i] = new QToolButton(m_tools);
        m_borders[i]->setObjectName(QString::fromLatin1(borderNames[i]));
        m_borders[i]->setToolTip(QString::fromUtf8(borderTips[i]));
        m_borders[i]->setText(QString::fromUtf8(borderText[i]));
        m_borders[i]->setCheckable(true);
        borderRow->addWidget(m_borders[i]);
        connect(m_borders[i], &QToolButton::clicked, this, [this, i] { ApplyProperty(i + 1); });
    }
    tools->addRow(borderRow);
    m_fontSize = new QComboBox(m_tools);
    m_fontSize->setObjectName(QStringLiteral("ComboBoxFontSize"));
    m_fontSize->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                          QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                          QStringLiteral("72")});
    tools->addRow(QStringLiteral("字    号："), m_fontSize);
    m_format = new QComboBox(m_tools);
    m_format->setObjectName(QStringLiteral("ComboBoxFormat"));
    m_format->setEditable(true);
    m_format->addItems({QString(), QStringLiteral("#,##0.00"), QStringLiteral("%"), QStringLiteral("#0.00%"), QStringLiteral("￥#,##0.00"),
                        QStringLiteral("＄#,##0.00"), QStringLiteral("大写金额"), QStringLiteral("文本"), QStringLiteral("yy-MM-dd"),
                        QStringLiteral("yy年MM月dd日"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy年MM月dd日"),
                        QStringLiteral("yy-MM-dd hh:mm:ss")});
    tools->addRow(QStringLiteral("数字格式："), m_format);
    m_align = new QComboBox(m_tools);
    m_align->setObjectName(QStringLiteral("ComboBoxAlign"));
    m_align->addItems({QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")});
    tools->addRow(QStringLiteral("文字对齐："), m_align);
    connect(m_printBox, &QCheckBox::clicked, this, [this] { ApplyProperty(0); });
    connect(m_fontSize, &QComboBox::textActivated, this, [this] { ApplyProperty(9); });
    connect(m_format, &QComboBox::textActivated, this, [this] { ApplyProperty(11); });
    connect(m_align, &QComboBox::activated, this, [this] { ApplyProperty(12); });
    m_tools->setFixedWidth(230);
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
    button("btnText", "文本", [this] {
        if (auto* cell = dynamic_cast<print::TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")))) cell->TextContent = QStringLiteral("文本");
    });
    button("btnLine", "斜线", [this] { m_panel->AddNewElement(QStringLiteral("TLineElement")); });
    button("btnRect", "矩型", [this] { m_panel->AddNewElement(QStringLiteral("TRectElement")); });
    button("BitBtn14", "主表字段", [this] { AddMasterFields(); });
    button("BitBtn16", "添加合计", [this] { AddTotals(); });
    button("btnPageNo", "页码", [this] { AddPageNumber(); });
    button("BitBtn21", "导入", [this] { ImportTemplate(); });
    button("BitBtn22", "导出", [this] { ExportTemplate(); });
    button("btnArea", "区域", [this] {
        if (!m_template) return;
        // An area is appended without history.
        auto* area = new print::TCellElement(false);
        area->ElementKind = QStringLiteral("AREA");
        area->SetWidth(5000);
        area->SetHeight(2000);
        m_template->AddElement(area);
        m_panel->SelectElement(area);
    });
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
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_tools);
    middle->addWidget(m_scroll, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(m_status);
    connect(m_box, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!m_filling) SwitchTemplate(name);
    });
    m_panel->OnSelectElement = [this](print::TElement* e) { ShowElementProperties(e); };
    ShowElementProperties(nullptr);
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

void TvqPrintDesignForm::ShowElementProperties(print::TElement* element)
{
    m_current = element;
    m_tools->setEnabled(element != nullptr);
    if (!element) return;
    const QSignalBlocker quiet(m_printBox);
    m_printBox->setChecked(element->PrintEnable);
    auto* cell = dynamic_cast<print::TCellElement*>(element);
    for (QToolButton* b : m_borders) b->setEnabled(cell != nullptr);
    m_fontSize->setEnabled(cell != nullptr);
    m_format->setEnabled(cell != nullptr);
    m_align->setEnabled(cell != nullptr);
    if (!cell) return;
    const bool flags[] = {cell->BottomVisible, cell->TopVisible, cell->LeftVisible, cell->RightVisible};
    for (int i = 0; i < 4; ++i) m_borders[i]->setChecked(flags[i]);
    m_fontSize->setCurrentText(cell->FontSize ? QString::number(cell->FontSize) : QString());
    m_format->setCurrentText(cell->Format);
    m_align->setCurrentIndex(std::clamp(cell->Alignment, 0, 2));
}

void TvqPrintDesignForm::ApplyProperty(int tag)
{
    if (!m_current) return;
    m_panel->RecordPropertyChange();
    // A head cell stands for its whole head row.
    std::vector<print::TElement*> targets{m_current};
    if (m_current->ElementKind == QStringLiteral("TABLEHEAD"))
        if (print::TCellElement* row = m_current->Container(); row && dynamic_cast<print::TDataTableElement*>(row->Container())) {
            targets.clear();
            for (int i = 0; i < row->ChildCount(); ++i) targets.push_back(row->Child(i));
        }
    for (print::TElement* e : targets) {
        e->PrintEnable = m_printBox->isChecked();
        auto* cell = dynamic_cast<print::TCellElement*>(e);
        if (!cell) continue;
        switch (tag) {
        case 1: cell->BottomVisible = m_borders[0]->isChecked(); break;
        case 2: cell->TopVisible = m_borders[1]->isChecked(); break;
        case 3: cell->LeftVisible = m_borders[2]->isChecked(); break;
        case 4: cell->RightVisible = m_borders[3]->isChecked(); break;
        case 9:
            if (!m_fontSize->currentText().isEmpty()) cell->FontSize = m_fontSize->currentText().toInt();
            break;
        case 11: cell->Format = m_format->currentText(); break;
        case 12: cell->Alignment = m_align->currentIndex(); break;
        default: break;
        }
    }
    m_panel->update();
}

void TvqPrintDesignForm::AddMasterFields()
{
    if (!m_template) return;
    TADODataSet& master = m_template->MasterDataSet();
    if (!master.Active() || master.FieldCount() == 0) {
        messageBox(this, QStringLiteral("没有主表字段！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSelectAddItemsDlg chooser(this);
    chooser.setWindowTitle(QStringLiteral("添加主表字段值"));
    // The printable fields not yet placed; every field when that leaves none.
    const QString printable = m_template->GetTableFieldList(m_template->MasterName);
    if (!printable.isEmpty()) {
        QStringList left;
        for (const QString& f : printable.split(u',')) {
            bool placed = false;
            for (int i = 0; i < m_template->ElementCount() && !placed; ++i)
                if (auto* c = dynamic_cast<print::TCellElement*>(m_template->GetElement(i)))
                    placed = c->TextRef.toUpper() == f.toUpper();
            if (!placed) left << f;
        }
        chooser.AllowedFields = left.join(u',');
    }
    chooser.FillFields(master);
    if (chooser.Boxes().isEmpty() && !chooser.AllowedFields.isEmpty()) {
        chooser.AllowedFields.clear();
        chooser.FillFields(master);
    }
    if (!chooser.Execute()) return;
    const QStringList fields = chooser.GetCheckedFieldNames(), labels = chooser.GetCheckedLabels();
    if (fields.isEmpty()) return;
    const auto valueCell = [&](const QString& field) {
        auto* value = new print::TCellElement(false);
        value->ElementKind = QStringLiteral("MASTERFIELD");
        value->BottomVisible = true;
        value->TextRef = field;
        value->FillFromDataSet(&master, QString());
        return value;
    };
    if (fields.size() == 1) {
        auto* label = dynamic_cast<print::TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!label) return;
        label->TextContent = labels.front() + u':';
        label->Alignment = 1;
        auto* value = dynamic_cast<print::TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!value) return;
        value->ElementKind = QStringLiteral("MASTERFIELD");
        value->BottomVisible = true;
        value->TextRef = fields.front();
        value->FillFromDataSet(&master, QString());
        value->SetLeft(label->Left() + label->GetWidth() + 20);
        value->SetTop(label->Top());
        m_panel->update();
        return;
    }
    // Several fields: one batch, undone at once.
    TNewCommand* batch = m_panel->BeginNewCommand();
    layOutPairs(
        *m_template, int(fields.size()),
        [&](int i) {
            auto* label = new print::TCellElement(false);
            label->TextContent = labels[i] + u':';
            label->Alignment = 1;
            batch->Add(label);
            return label;
        },
        [&](int i) {
            print::TCellElement* value = valueCell(fields[i]);
            batch->Add(value);
            return value;
        });
    m_panel->update();
}

void TvqPrintDesignForm::AddTotals()
{
    print::TDataTableElement* table = m_template ? m_template->GetDetailTable() : nullptr;
    if (print::TDesignSwitchElement* area = m_template ? m_template->GetDetailArea() : nullptr)
        if (auto* shown = dynamic_cast<print::TDataTableElement*>(area->FirstOfActiveGroup(QStringLiteral("TDataTableElement")))) table = shown;
    TDataSet* data = table ? table->DataSet() : nullptr;
    if (!data || !data->Active()) {
        messageBox(this, QStringLiteral("没有合计项！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSelectAddItemsDlg chooser(this);
    chooser.setWindowTitle(QStringLiteral("添加合计值"));
    chooser.AllowedFields = m_template->GetTableFieldList(table->ViewName);
    chooser.FillNumericFields(*data);
    if (!chooser.Execute()) return;
    const QStringList fields = chooser.GetCheckedFieldNames(), labels = chooser.GetCheckedLabels();
    if (fields.isEmpty()) return;
    const auto label = [&](print::TCellElement& cell, const QString& text) {
        cell.ElementKind = QStringLiteral("DETAILCALCLABEL");
        cell.TextContent = text + u':';
        cell.Alignment = 1;
        cell.GroupName = table->GroupName;
    };
    const auto total = [&](print::TCaleCellElement& cell, const QString& field) {
        cell.ElementKind = QStringLiteral("DETAILCALCITEM");
        cell.CaleType = QStringLiteral("SUM");
        cell.TextRef = field;
        cell.BottomVisible = true;
        cell.GroupName = table->GroupName;
        cell.FillFromDataSet(data, QString());
    };
    if (fields.size() == 1) {
        auto* l = dynamic_cast<print::TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!l) return;
        label(*l, labels.front());
        auto* v = dynamic_cast<print::TCaleCellElement*>(m_panel->AddNewElement(QStringLiteral("TCaleCellElement")));
        if (!v) return;
        total(*v, fields.front());
        v->SetLeft(l->Left() + l->GetWidth() + 20);
        v->SetTop(l->Top());
        m_panel->update();
        return;
    }
    // Several: one batch, undone at once.
    TNewCommand* batch = m_panel->BeginNewCommand();
    layOutPairs(
        *m_template, int(fields.size()),
        [&](int i) {
            auto* l = new print::TCellElement(false);
            label(*l, labels[i]);
            batch->Add(l);
            return l;
        },
        [&](int i) {
            auto* v = new print::TCaleCellElement(false);
            total(*v, fields[i]);
            batch->Add(v);
            return v;
        });
    m_panel->update();
}

void TvqPrintDesignForm::SetFileChooser(std::function<QString(bool, const QString&)> chooser) { fileChooser() = std::move(chooser); }

void TvqPrintDesignForm::ExportTemplate()
{
    if (!m_template) return;
    if (m_panel->CanUndo()) {
        messageBox(this, QStringLiteral("请先保存模板"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString name = m_box->currentText();
    QString target = fileChooser() ? fileChooser()(true, name) : QFileDialog::getSaveFileName(this, QString(), name, prtFilter);
    if (target.isEmpty()) return;
    // The extension once, also when the chosen name has it already.
    if (!target.endsWith(QStringLiteral(".Prt"), Qt::CaseInsensitive)) target += QStringLiteral(".Prt");
    if (QFile::exists(target) &&
        messageBox(this, QStringLiteral("该文件已经存在，是否覆盖？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    QFile file(target);
    const QByteArray bytes = m_template->StoredXml(name).toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        messageBox(this, QStringLiteral("无法写入文件：") + target, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TvqPrintDesignForm::ImportTemplate()
{
    if (!m_template) return;
    const QString source = fileChooser() ? fileChooser()(false, QString()) : QFileDialog::getOpenFileName(this, QString(), QString(), prtFilter);
    const QString fileName = QFileInfo(source).fileName();
    const QString name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    if (name.isEmpty()) return;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        messageBox(this, QStringLiteral("无法读取文件：") + source, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString xml = QString::fromUtf8(file.readAll());
    if (m_template->NameStoredAnywhere(name) &&
        messageBox(this, QStringLiteral("该打印模板已存在，是否覆盖？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Changes not saved are settled first; the window then shows the imported
    // template, so that a later save cannot write the old one under its name.
    if (!settleChanges(QStringLiteral("套板已改变，是否保存修改？"), false)) return;
    m_template->ImportXml(name, xml);
    LoadTemplate(name);
    if (DataOpener) DataOpener(*m_template);
    afterChange();
}

void TvqPrintDesignForm::AddPageNumber()
{
    auto* cell = dynamic_cast<print::TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
    if (!cell) return;
    cell->Name = QStringLiteral("PAGENO");
    cell->ShowPageNoText = true;
    cell->TextContent = QStringLiteral("第1页");
    m_panel->update();
}

} // namespace orvia
