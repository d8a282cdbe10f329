#include "framework/print/PrtFileText.h"

#include "platform/core/Gbk.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace orvia::print {

namespace {

// The XML declaration at the start of a text, with its encoding attribute captured.
const QRegularExpression& declaration()
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*<\?xml[^>]*?\?>)"));
    return re;
}

QString declaredEncoding(const QByteArray& head)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([A-Za-z0-9_\-]+)["'])"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(head));
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    return !utf8.hasError();
}

// The text with a declaration that names `encoding`, in place of the one it had.
QString withDeclaration(const QString& xml, const QString& encoding)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
    const QRegularExpressionMatch m = declaration().match(xml);
    if (m.hasMatch()) return decl + xml.mid(m.capturedEnd());
    return decl + u'\n' + xml;
}

} // namespace

QString DecodePrtFile(const QByteArray& file)
{
    QByteArray bytes = file;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // The declaration is ASCII in either encoding.
    const QString encoding = declaredEncoding(bytes.left(200));
    bool gbk = false;
    if (encoding == u"GB2312" || encoding == u"GBK" || encoding == u"GB18030" || encoding == u"CP936")
        gbk = true;
    else if (encoding.isEmpty())
        gbk = !validUtf8(bytes);
    const QString xml = gbk ? fromGbk(bytes) : QString::fromUtf8(bytes);
    return declaration().match(xml).hasMatch() ? withDeclaration(xml, QStringLiteral("UTF-8")) : xml;
}

QByteArray EncodePrtFile(const QString& xml) { return toGbk(withDeclaration(xml, QStringLiteral("GB2312"))); }

} // namespace orvia::print
