/*
 * Turns condition states into stored XML and lays such XML back over states that already exist.
 * Write emits one child for each state given. Apply never adds a state: it finds the matching one
 * by number and overwrites its settings.
 */
#include "framework/data/query/QueryTemplateXml.h"

#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia::QueryTemplateXml {

namespace {

QString boolText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
// A missing attribute arrives as empty text and so reads as false.
bool readBool(QStringView v) { return v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"1" || v.compare(u"-1") == 0; }

} // namespace

QString Write(const std::vector<TemplateCondState>& states)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("CondList"));
    for (const TemplateCondState& s : states) {
        w.writeStartElement(QStringLiteral("Cond") + s.CondNo);
        w.writeAttribute(QStringLiteral("CondNo"), s.CondNo);
        w.writeAttribute(QStringLiteral("SelectType"), QString::number(s.SelectType));
        // A condition in neither column has no place to keep, so its row is written as 0.
        w.writeAttribute(QStringLiteral("RowNum"), QString::number(s.SelectType == 0 ? 0 : s.RowNum));
        w.writeAttribute(QStringLiteral("Visible"), boolText(s.Visible));
        w.writeAttribute(QStringLiteral("Enable"), boolText(s.Enable));
        w.writeAttribute(QStringLiteral("DateType"), QString::number(s.DateType));
        w.writeAttribute(QStringLiteral("ConValue1"), s.Value1);
        w.writeAttribute(QStringLiteral("ConValue2"), s.Value2);
        w.writeEndElement();
    }
    w.writeEndElement();
    return out.trimmed();
}

QString ReadingText(const QString& stored) { return fromCommaText(stored).join(u'\n'); }

void Apply(std::vector<TemplateCondState>& states, const QString& text, const QStringList& layout)
{
    QXmlStreamReader r(ReadingText(text));
    if (!r.readNextStartElement() || r.name() != QLatin1String("CondList"))
        throw EConvertError(QStringLiteral("查询模板的内容不是条件列表。"));
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        // The number comes from the attribute, not the element's name; if two children carry the
        // same number, the later one's values win.
        const QString no = a.value(QStringLiteral("CondNo")).toString();
        // Moves past the child's end tag. Without it the next readNextStartElement would meet that
        // tag, return false and end the loop after one child.
        r.skipCurrentElement();
        const auto s = std::find_if(states.begin(), states.end(), [&](const TemplateCondState& x) { return x.CondNo == no; });
        if (no.isEmpty() || s == states.end()) continue;
        // With the layout 12,L,15,R a child numbered 13 gets SelectType 0, whatever its attribute
        // says.
        s->SelectType = !layout.isEmpty() && !layout.contains(no) ? 0 : a.value(QStringLiteral("SelectType")).toInt();
        s->RowNum = a.value(QStringLiteral("RowNum")).toInt();
        s->Visible = readBool(a.value(QStringLiteral("Visible")));
        s->Enable = readBool(a.value(QStringLiteral("Enable")));
        s->Value1 = a.value(QStringLiteral("ConValue1")).toString();
        s->Value2 = a.value(QStringLiteral("ConValue2")).toString();
        if (a.hasAttribute(QStringLiteral("DateType"))) s->DateType = a.value(QStringLiteral("DateType")).toInt();
    }
    // Malformed text also just ends the loop, so it is noticed only here; children read before it
    // have already been applied.
    if (r.hasError()) throw EConvertError(QStringLiteral("查询模板的内容无法读取：%1").arg(r.errorString()));
}

} // namespace orvia::QueryTemplateXml
