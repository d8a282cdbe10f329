#pragma once
// The error raised for SQL text outside the dialect subset the translator handles.

#include "platform/core/Exceptions.h"

namespace orvia::sql {

class ESqlTranslateError : public EDatabaseError {
public:
    // construct: the construct in plain words ("TOP n WITH TIES", "函数 STUFF" ...);
    // near: the source text around the place where it was found.
    ESqlTranslateError(const QString& construct, const QString& near)
        : EDatabaseError(QStringLiteral("不支持的SQL语法: %1%2")
                             .arg(construct, near.isEmpty() ? QString() : QStringLiteral("（位置: %1）").arg(near))),
          m_construct(construct), m_near(near) {}
    const QString& construct() const noexcept { return m_construct; }
    const QString& near() const noexcept { return m_near; }

private:
    QString m_construct;
    QString m_near;
};

} // namespace orvia::sql
