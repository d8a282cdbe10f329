#include "modules/documents/forms/TDocQueryDialog.h"

#include "framework/data/bills/BillSql.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::documents {

namespace {

QComboBox* stateBox(QWidget* parent, const QString& yes, const QString& no)
{
    auto* box = new QComboBox(parent);
    box->addItem(QStringLiteral("全部"), -1);
    box->addItem(yes, 1);
    box->addItem(no, 0);
    return box;
}

std::optional<QDate> typedDate(const QLineEdit* edit)
{
    return edit && !edit->text().trimmed().isEmpty() ? StoredDate(edit->text()) : std::nullopt;
}

} // namespace

TDocQueryDialog::TDocQueryDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("DocQueryDialog"));
    setCaption(QStringLiteral("文档查询"));
    resize(720, 420);
    auto* columns = new QHBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    columns->addLayout(form);
    TitleEdit = new QLineEdit(ClientArea());
    DocNoEdit = new QLineEdit(ClientArea());
    AttachNameEdit = new QLineEdit(ClientArea());
    KindBox = new QComboBox(ClientArea());
    KindBox->addItem(QStringLiteral("<全  部>"), QString());
    auto kinds = bills::openRows(connection, QStringLiteral("SELECT KindNo, KindName FROM TAM001 ORDER BY KindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) KindBox->addItem(kinds->Fields(1).AsString(), kinds->Fields(0).AsString().trimmed());
    FromEdit = new QLineEdit(ClientArea());
    ToEdit = new QLineEdit(ClientArea());
    for (QLineEdit* e : {FromEdit, ToEdit}) e->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    auto* range = new QHBoxLayout;
    range->addWidget(FromEdit);
    range->addWidget(new QLabel(QStringLiteral("至"), ClientArea()));
    range->addWidget(ToEdit);
    PublishBox = stateBox(ClientArea(), QStringLiteral("已发布"), QStringLiteral("未发布"));
    ShareBox = stateBox(ClientArea(), QStringLiteral("已共享"), QStringLiteral("未共享"));
    UseBox = stateBox(ClientArea(), QStringLiteral("启用"), QStringLiteral("停用"));
    FormatBox = new QComboBox(ClientArea());
    FormatBox->addItem(QStringLiteral("<全  部>"), QString());
    auto formats = bills::openRows(connection, QStringLiteral("SELECT DocFormatKindNo, DocFormatName FROM TAM013 ORDER BY DocFormatKindNo"));
    for (formats->First(); !formats->Eof(); formats->Next()) FormatBox->addItem(formats->Fields(1).AsString(), formats->Fields(0).AsString().trimmed());
    form->addRow(QStringLiteral("标题:"), TitleEdit);
    form->addRow(QStringLiteral("文档编号:"), DocNoEdit);
    form->addRow(QStringLiteral("附件名称:"), AttachNameEdit);
    form->addRow(QStringLiteral("文档种类:"), KindBox);
    form->addRow(QStringLiteral("发布时间:"), range);
    form->addRow(QStringLiteral("发布状态:"), PublishBox);
    form->addRow(QStringLiteral("共享状态:"), ShareBox);
    form->addRow(QStringLiteral("启用状态:"), UseBox);
    form->addRow(QStringLiteral("格式种类:"), FormatBox);
    m_fieldsPanel = new QWidget(ClientArea());
    m_fieldsLayout = new QFormLayout(m_fieldsPanel);
    columns->addWidget(m_fieldsPanel);
    connect(FormatBox, &QComboBox::currentIndexChanged, this, [this] { SetFormat(FormatBox->currentData().toString()); });
    QPushButton* clear = AddButton(QStringLiteral("btnClear"), QStringLiteral("清空查询条件"));
    QPushButton* ok = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrYes); });
    Clear();
}

void TDocQueryDialog::Clear()
{
    for (QLineEdit* e : {TitleEdit, DocNoEdit, AttachNameEdit, FromEdit, ToEdit}) e->clear();
    for (QComboBox* b : {KindBox, PublishBox, ShareBox, FormatBox}) b->setCurrentIndex(0);
    UseBox->setCurrentIndex(1);
    SetFormat(QString());
}

void TDocQueryDialog::SetFormat(const QString& formatNo)
{
    while (m_fieldsLayout->rowCount() > 0) m_fieldsLayout->removeRow(0);
    m_fields.clear();
    if (FormatBox->currentData().toString() != formatNo) {
        const QSignalBlocker quiet(FormatBox);
        FormatBox->setCurrentIndex(std::max(0, FormatBox->findData(formatNo)));
    }
    if (formatNo.isEmpty()) return;
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT FieldNo, FieldName, FieldType FROM TAM014 WHERE DocFormatKindNo = :F ORDER BY Sn, FieldNo"),
                                {{QStringLiteral("F"), Variant(formatNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Field f{rows->Fields(0).AsString().trimmed(), rows->Fields(2).AsString().trimmed().toUpper()};
        const QString caption = rows->Fields(1).AsString() + u':';
        if (f.type == u"CT") continue; // a long memo has no condition
        if (f.type == u"D" || f.type == u"DT") {
            auto* box = new QWidget(m_fieldsPanel);
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            f.from = new QLineEdit(box);
            f.to = new QLineEdit(box);
            for (QLineEdit* e : {f.from, f.to}) e->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
            l->addWidget(f.from);
            l->addWidget(new QLabel(QStringLiteral("至"), box));
            l->addWidget(f.to);
            m_fieldsLayout->addRow(caption, box);
        } else {
            f.text = new QLineEdit(m_fieldsPanel);
            m_fieldsLayout->addRow(caption, f.text);
        }
        m_fields.push_back(f);
    }
}

QLineEdit* TDocQueryDialog::FieldInput(const QString& fieldNo, const char* part) const
{
    for (const Field& f : m_fields)
        if (f.no == fieldNo) return qstrcmp(part, "from") == 0 ? f.from : qstrcmp(part, "to") == 0 ? f.to : f.text;
    return nullptr;
}

DocQuery TDocQueryDialog::Query() const
{
    DocQuery q;
    q.title = TitleEdit->text();
    q.docNo = DocNoEdit->text();
    q.attachName = AttachNameEdit->text();
    q.kindNo = KindBox->currentData().toString();
    q.publishedFrom = typedDate(FromEdit);
    q.publishedTo = typedDate(ToEdit);
    q.published = PublishBox->currentData().toInt();
    q.shared = ShareBox->currentData().toInt();
    q.inUse = UseBox->currentData().toInt();
    q.formatNo = FormatBox->currentData().toString();
    for (const Field& f : m_fields) q.fields.push_back({f.no, f.type, f.text ? f.text->text() : QString(), typedDate(f.from), typedDate(f.to)});
    return q;
}

} // namespace orvia::modules::documents
