/*
 * Turns the text of stored diagram attributes into ints, bools and strings. A reader fetches the
 * attribute, stops with false if it is null, and otherwise passes the text to a parser; the int
 * and bool readers let badValue() throw when the parser refuses it. The parsers only report
 * failure, so a caller can keep its default.
 */
#include "framework/controls/flow/FlowAttributes.h"

#include "framework/controls/flow/TXMLEntity.h"
#include "platform/core/Exceptions.h"

namespace orvia::flow {

namespace {

[[noreturn]] void badValue(const TEntity& entity, const TEntityNode* node, const QString& key,
                           const QString& text, const QString& type)
{
    const QString nodeName = entity.getAttribute(node, QStringLiteral("@@NAME")).toString();
    // The four-argument arg() fills all places in one pass, so a "%1" inside the stored text is
    // not replaced again.
    throw EConvertError(QStringLiteral("流程图节点 %1 的属性 %2 的值“%3”不是%4")
                            .arg(nodeName, key, text.left(40), type));
}

} // namespace

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool parseInt(const QString& text, int& value)
{
    bool ok = false;
    // toInt() yields 0 on failure, so its result waits in parsed and value is written only on
    // success.
    const int parsed = text.trimmed().toInt(&ok);
    if (ok)
        value = parsed;
    return ok;
}

bool parseBool(const QString& text, bool& value)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    // Other text must be a number: "0" is false, "-1" and "2" are true.
    int number = 0;
    if (!parseInt(text, number))
        return false;
    value = number != 0;
    return true;
}

bool readIntAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, int& target)
{
    const QVariant value = entity.getAttribute(node, key);
    if (value.isNull())
        return false;
    if (!parseInt(value.toString(), target))
        badValue(entity, node, key, value.toString(), QStringLiteral("整数"));
    return true;
}

bool readBoolAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, bool& target)
{
    const QVariant value = entity.getAttribute(node, key);
    if (value.isNull())
        return false;
    if (!parseBool(value.toString(), target))
        badValue(entity, node, key, value.toString(), QStringLiteral("布尔值"));
    return true;
}

bool readStringAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, QString& target)
{
    const QVariant value = entity.getAttribute(node, key);
    if (value.isNull())
        return false;
    target = value.toString();
    return true;
}

} // namespace orvia::flow
