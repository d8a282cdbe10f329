#include "framework/dialogs/ImportantSelDialog.h"

#include "framework/data/bills/BillRoutines.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillPool.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::bills {

std::vector<ImportDegree> LoadImportDegrees(TADOConnection& connection)
{
    auto rows = openRows(connection,
                         QStringLiteral("SELECT ImportDegreeNo, ImportDegreeName FROM TAF314 "
                                        "ORDER BY ImportDegreeCode, ImportDegreeNo"),
                         {});
    std::vector<ImportDegree> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({rows->Fields(0).AsString(), rows->Fields(1).AsString()});
    return out;
}

TVQImportantSelDialog::TVQImportantSelDialog(TADOConnection& connection, QWidget* parent)
    : TForm(parent), m_connection(connection), m_degrees(LoadImportDegrees(connection)),
      m_chosen(m_degrees.size(), false)
{
    setObjectName(QStringLiteral("VQImportantSelDialog"));
    setCaption(QStringLiteral("重要程度选择窗"));

    auto* layout = new QVBoxLayout(this);
    m_title = new TTitlePanel(this);
    m_title->setObjectName(QStringLiteral("TitlePanel"));
    m_title->SetTitleText(Caption());
    layout->addWidget(m_title);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panMain"));
    auto* row = new QHBoxLayout(panel);
    auto* label = new QLabel(QStringLiteral("重要程度:"), panel);
    label->setObjectName(QStringLiteral("lblImportDegree"));
    row->addWidget(label);

    QStringList items;
    for (const auto& d : m_degrees) items << d.name + u'\t' + d.no;
    auto setUp = [&](TPopupCombo* box, const QString& name) {
        box->setObjectName(name);
        box->setStyle(TPopupCombo::TComboStyle::csDropDownList);
        box->setMapList(true);
        box->ShowNewItem = box->ShowQueryItem = box->ShowRefreshItem = false;
        box->setItems(items);
        row->addWidget(box);
    };
    m_degree = new TPopupCombo(panel);
    setUp(m_degree, QStringLiteral("ImportDegreeNo"));
    m_queryDegrees = new TPopupCombo(panel);
    setUp(m_queryDegrees, QStringLiteral("QImportDegreeNo"));
    // Every accepted row toggles that degree; the box then shows the chosen names.
    connect(m_queryDegrees, &TPopupCombo::valueChanged, this, [this] { showChosen(); });
    m_queryDegrees->OnCloseUp = [this](bool accept) {
        if (accept) toggleChosen(m_queryDegrees->panel()->list()->currentRow());
        showChosen();
    };
    showChosen();
    layout->addWidget(panel);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("panButton"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch();
    auto* yes = new QPushButton(QStringLiteral("确定"), buttons);
    yes->setObjectName(QStringLiteral("btnYes"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), buttons);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttonRow->addWidget(yes);
    buttonRow->addWidget(cancel);
    layout->addWidget(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQImportantSelDialog::FormShow()
{
    const bool query = Mode == QLatin1String("QueryImportDegree");
    m_degree->setVisible(!query);
    m_queryDegrees->setVisible(query);
}

void TVQImportantSelDialog::confirm()
{
    if (Mode == QLatin1String("SetImportDegree") && ChosenDegree().isEmpty()) {
        messageBox(this, GetPhraseName(QStringLiteral("1130"), m_connection),
                   GetPhraseName(QStringLiteral("7008"), m_connection));
        return;
    }
    setModalResult(mrOk);
}

QString TVQImportantSelDialog::ChosenDegree() const { return m_degree->Value(); }

QStringList TVQImportantSelDialog::ChosenDegrees() const
{
    QStringList out;
    for (size_t i = 0; i < m_degrees.size(); ++i)
        if (m_chosen[i]) out << m_degrees[i].no;
    return out;
}

void TVQImportantSelDialog::toggleChosen(int index)
{
    if (index >= 0 && size_t(index) < m_chosen.size()) m_chosen[size_t(index)] = !m_chosen[size_t(index)];
}

void TVQImportantSelDialog::showChosen()
{
    QStringList names;
    for (size_t i = 0; i < m_degrees.size(); ++i)
        if (m_chosen[i]) names << m_degrees[i].name;
    m_queryDegrees->setText(names.isEmpty() ? AllText() : names.join(u','));
}

QString QueryImportDegree(TADOConnection& connection, const QString& keyField, int dataType,
                          const QString& relevancyManNo, const QString& objectKindNo, QWidget* parent)
{
    TVQImportantSelDialog dialog(connection, parent);
    dialog.Mode = QStringLiteral("QueryImportDegree");
    if (dialog.ShowModal() != mrOk) return QStringLiteral("-1");
    return TBillPool::PoolCondition(keyField, dataType, relevancyManNo, objectKindNo, dialog.ChosenDegrees());
}

} // namespace orvia::bills
