/*
 * Makes a numbered series of facilities in memory for the caller to copy into its bill. The node
 * chosen decides through nodeChanged whether a count of use numbers is asked for. The OK button
 * runs Generate, which checks the input, builds the lines and sets aside names already stored; the
 * window closes only when it returns an empty text. The caller then reads both Series and
 * Refusals.
 */
#include "modules/facilities/registration/TTDG008_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TConditionRows.h"
#include "modules/facilities/registration/TTDG008Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>

namespace orvia::modules::facilities {

TTDG008_1Form::TTDG008_1Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTDG008_1Form"));
    setWindowTitle(QStringLiteral("添加设施窗"));
    LabelCaption()->setText(windowTitle());
    auto* form = new QFormLayout(ClientArea());
    TConditionRows rows(*ClientArea());
    m_node = rows.Lookup("EstablishmentKindNo", "TDG002_Kind", "设施类型:");
    From = rows.Edit("StartNo", "设施编号:");
    To = rows.Edit("EndNo", "至");
    Count = rows.Edit("TotalNum", "使用号数量:");
    NamePrefix = rows.Edit("NamePrefix", "名称前缀:");
    Length = rows.Edit("NoLength", "编号长度:");
    CodePrefix = rows.Edit("CodePrefix", "简称前缀:");
    // The label belongs to the form layout, not to the edit, so it is kept to be hidden together
    // with Count.
    m_countLabel = qobject_cast<QLabel*>(form->labelForField(Count));
    NamePrefix->setToolTip(QStringLiteral("设施名称=名称前缀+编号"));
    CodePrefix->setToolTip(QStringLiteral("设施简称=简称前缀+编号"));
    // Whole numbers only.
    for (QLineEdit* number : {From, To, Count, Length}) {
        number->setPlaceholderText(QStringLiteral("请输入数字"));
        // The pattern also accepts an empty text, so empty fields have to be caught in Generate.
        number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number));
    }
    connect(m_node, &TvqLookUpComboBox2::VQOnChange, this, [this] { nodeChanged(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Generate().isEmpty()) setModalResult(mrOk);
    });
    resize(360, 320);
}

// Calls nodeChanged itself, so the count row is right whether or not setting the value in code
// signals a change.
void TTDG008_1Form::SetNode(const QString& node)
{
    m_node->SetValue(node.trimmed());
    nodeChanged();
}

void TTDG008_1Form::nodeChanged()
{
    // Starts from "no use numbers", which is what stays when there is no data module, no node or
    // no such kind.
    m_withNumbers = false;
    const QString node = m_node->Value().trimmed();
    if (DataModule() && !node.isEmpty()) {
        const QString kind = TTDG008Rule::KindOfNode(DataModule()->DBConn, node);
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = :Kind"),
                                   {{QStringLiteral("Kind"), Variant(kind)}});
        m_withNumbers = !row->IsEmpty() && !row->Fields(0).IsNull() && row->Fields(0).AsBoolean();
    }
    Count->setVisible(m_withNumbers);
    if (m_countLabel) m_countLabel->setVisible(m_withNumbers);
}

QString TTDG008_1Form::Generate()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    // Results of an earlier press are dropped first, so after a refusal Series is empty and not
    // out of date.
    m_series.clear();
    m_refusals.clear();
    // An empty length reads as 0, which means no padding.
    const int length = Length->text().trimmed().toInt();
    if (length > 9) return refuse(QStringLiteral("编号长度不能大于9！"));
    if (From->text().trimmed().isEmpty() || To->text().trimmed().isEmpty()) return refuse(QStringLiteral("设施编号的开始或结束不能为空！"));
    const qint64 from = From->text().trimmed().toLongLong(), to = To->text().trimmed().toLongLong();
    if (to < from) return refuse(QStringLiteral("设施编号的开始不能大于结束！"));
    if (m_withNumbers && Count->text().trimmed().isEmpty()) return refuse(QStringLiteral("使用号数量不能为空！"));
    if (m_node->Value().trimmed().isEmpty()) return refuse(QStringLiteral("请选择设施类型！"));
    // A typed 0 is raised to 1; a kind without use numbers gets 1 whatever the hidden field holds.
    const int count = m_withNumbers ? std::max(Count->text().trimmed().toInt(), 1) : 1;
    std::vector<Line> made;
    QStringList names;
    for (qint64 n = from; n <= to; ++n) {
        // The length is a minimum width: with length 3, 7 becomes "007" and 1000 stays "1000".
        // From 8 to 10 with prefix "A" gives A008, A009 and A010; equal ends give one facility.
        const QString number = QStringLiteral("%1").arg(n, length, 10, QLatin1Char('0'));
        made.push_back({m_node->Value().trimmed(), NamePrefix->text().trimmed() + number, CodePrefix->text().trimmed() + number, count});
        names << made.back().name;
    }
    // The names stored facilities hold, in one read.
    QSet<QString> taken;
    // Without a data module the names are not compared with stored ones. The list is not empty
    // here, since the start is not above the end.
    if (DataModule()) {
        TSqlCondition held;
        held.sql(QStringLiteral("SELECT EstablishmentName FROM TDG003 WHERE ")).inList(QStringLiteral("EstablishmentName"), names);
        auto rows = bills::openRows(DataModule()->DBConn, held.Text(), held.Params());
        for (rows->First(); !rows->Eof(); rows->Next()) taken.insert(rows->Fields(0).AsString().trimmed());
    }
    // A name already held does not fail the series. If all are held, the result is still an empty
    // text, with an empty series and one refusal line per name.
    for (const Line& line : made) {
        if (taken.contains(line.name)) {
            m_refusals += QStringLiteral("系统已保存有名称为：%1 的设施,不能重复添加。\n").arg(line.name);
            continue;
        }
        m_series.push_back(line);
    }
    return {};
}

} // namespace orvia::modules::facilities
