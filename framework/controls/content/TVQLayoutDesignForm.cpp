#include "framework/controls/content/TVQLayoutDesignForm.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

QString tooManyBlocksText() { return QStringLiteral("区域不能大于30块"); }

namespace {

class LayoutKeyFilter : public QObject {
public:
    LayoutKeyFilter(QObject* parent, bool point) : QObject(parent), m_point(point) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || text.isEmpty())
            return false;
        const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
        return !(digit || (m_point && text == u"."));
    }

private:
    bool m_point;
};

void hint(const QString& text)
{
    messageBox(QApplication::activeWindow(), text, captionHint(), MB_OK | MB_ICONINFORMATION);
}
} // namespace

void installLayoutKeyFilter(QLineEdit* edit, bool point) { edit->installEventFilter(new LayoutKeyFilter(edit, point)); }

TVQLayoutDesignForm::TVQLayoutDesignForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVQLayoutDesignForm"));
    setWindowTitle(QStringLiteral("布局设计窗"));
    resize(413, 137);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_setPanel = new QWidget(this);
    m_setPanel->setObjectName(QStringLiteral("SetPanel"));
    outer->addWidget(m_setPanel, 1);
    m_labelRowNum = label("LabelRowNum", QStringLiteral("行数:"));
    m_rowNum = edit("RowNumEdit");
    m_labelColNum = label("LabelColNum", QStringLiteral("列数:"));
    m_colNum = edit("ColNumEdit");
    m_labelRowSB = label("LabelRowSB", QStringLiteral("间距:"));
    m_rowSB = edit("RowSBEdit");
    m_labelSBUnit = label("LabelSBUnit", QStringLiteral("字"));
    m_labelAdapt = label("LabelCheckBoxAdaptRowHeight", QStringLiteral("自适应行高:"));
    m_adapt = new QCheckBox(m_setPanel);
    m_adapt->setObjectName(QStringLiteral("CheckBoxAdaptRowHeight"));
    m_labelRowHeight = label("LabelRowHeight", QStringLiteral("行高:"));
    m_rowHeight = edit("RowHeightEdit");
    m_labelRowHeightUnit = label("LabelLabelRowHeightUnit", QStringLiteral("字"));
    connect(m_adapt, &QCheckBox::toggled, this, [this] { CheckBoxAdaptRowHeightClick(); });

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("ButtonPanel"));
    auto* row = new QHBoxLayout(buttons);
    row->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("确定"), buttons);
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    m_cancel = new QPushButton(QStringLiteral("取消"), buttons);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    outer->addWidget(buttons);
    connect(m_ok, &QPushButton::clicked, this, &TVQLayoutDesignForm::BtnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel* TVQLayoutDesignForm::label(const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, m_setPanel);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    return l;
}

QLineEdit* TVQLayoutDesignForm::edit(const char* name)
{
    auto* e = new QLineEdit(m_setPanel);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(50);
    installLayoutKeyFilter(e, QLatin1String(name) == QLatin1String("RowSBEdit"));
    return e;
}

void TVQLayoutDesignForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_rowNum->setText(QString::number(RowCount));
    m_colNum->setText(QString::number(ColCount));
    m_rowSB->setText(Variant(Spacing).toString());
    m_rowHeight->setText(QString::number(RowHeight));
    m_adapt->setChecked(AdaptRowHeight);
    CheckBoxAdaptRowHeightClick();
}

void TVQLayoutDesignForm::CheckBoxAdaptRowHeightClick()
{
    const bool shown = !m_adapt->isChecked() && Mode == 0;
    m_rowHeight->setVisible(shown);
    m_labelRowHeight->setVisible(shown);
    m_labelRowHeightUnit->setVisible(shown);
    arrange();
}

void TVQLayoutDesignForm::arrange()
{
    auto line = [](std::initializer_list<QWidget*> controls, int top) {
        int left = 10;
        for (QWidget* c : controls) {
            c->move(left, top + (24 - c->sizeHint().height()) / 2);
            left += (c->isHidden() && c->testAttribute(Qt::WA_WState_ExplicitShowHide) ? 0 : c->width()) + 10;
        }
    };
    const bool blocks = Mode == 0;
    for (QWidget* w : {static_cast<QWidget*>(m_labelRowNum), static_cast<QWidget*>(m_rowNum),
                       static_cast<QWidget*>(m_labelRowSB), static_cast<QWidget*>(m_rowSB),
                       static_cast<QWidget*>(m_labelSBUnit), static_cast<QWidget*>(m_labelAdapt),
                       static_cast<QWidget*>(m_adapt)})
        w->setVisible(blocks);
    if (!blocks) {
        for (QWidget* w : {static_cast<QWidget*>(m_rowHeight), static_cast<QWidget*>(m_labelRowHeight),
                           static_cast<QWidget*>(m_labelRowHeightUnit)})
            w->setVisible(false);
        line({m_labelColNum, m_colNum}, 20);
        return;
    }
    line({m_labelRowNum, m_rowNum, m_labelColNum, m_colNum, m_labelRowSB, m_rowSB, m_labelSBUnit}, 20);
    line({m_labelAdapt, m_adapt, m_labelRowHeight, m_rowHeight}, 55);
    m_labelRowHeightUnit->move(m_rowHeight->x() + m_rowHeight->width() + 5, m_labelRowHeight->y());
}

bool TVQLayoutDesignForm::Validate()
{
    auto shown = [](QWidget* w) { return !w->isHidden(); };
    const QString rows = m_rowNum->text().trimmed(), cols = m_colNum->text().trimmed();
    if (shown(m_rowNum)) {
        if (m_rowNum->text().isEmpty()) return hint(QStringLiteral("行数没有填写")), false;
        if (rows == u"0") return hint(QStringLiteral("行数不能为 0 ")), false;
    }
    if (shown(m_rowHeight)) {
        if (m_rowHeight->text().isEmpty()) return hint(QStringLiteral("行高没有填写")), false;
        if (m_rowHeight->text().trimmed() == u"0") return hint(QStringLiteral("行高不能为 0 ")), false;
    }
    if (shown(m_rowSB) && m_rowSB->text().isEmpty())
        return hint(QStringLiteral("行间距没有填写")), false;
    if (shown(m_colNum)) {
        if (m_colNum->text().isEmpty()) return hint(QStringLiteral("列数没有填写")), false;
        if (Mode == 0 && cols == u"0") return hint(QStringLiteral("列数不能为 0")), false;
    }
    if (rows.toLongLong() * cols.toLongLong() > MaxLayoutBlocks)
        return hint(tooManyBlocksText()), false;
    return true;
}

void TVQLayoutDesignForm::BtnOKClick()
{
    if (!Validate())
        return;
    try {
        const double spacing = Variant(m_rowSB->text()).toDouble();
        const int rows = Variant(m_rowNum->text().trimmed()).toInt();
        int cols = Variant(m_colNum->text().trimmed()).toInt();
        const int height = m_rowHeight->isHidden() ? RowHeight : Variant(m_rowHeight->text().trimmed()).toInt();
        if (Mode == 1 && cols == 0)
            cols = 1;
        Spacing = spacing;
        RowCount = rows;
        ColCount = cols;
        RowHeight = height;
        AdaptRowHeight = m_adapt->isChecked();
    } catch (const Exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    accept();
}

} // namespace orvia
