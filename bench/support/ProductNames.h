#pragma once
// Product names for the typing benchmarks: three characters of a pool of
// Chinese part names and a model number, so that short typed texts match a
// few rows of many.

#include <QString>

namespace orvia::bench {

inline const QString& productNamePool()
{
    static const QString pool =
        QStringLiteral("螺丝钉轴承齿轮垫片弹簧销键铆阀门管件法兰电机线缆开关插座灯泡胶带油漆刷板材钢筋水泥砂石玻璃木料");
    return pool;
}

inline QString productName(int i)
{
    const QString& pool = productNamePool();
    const int n = int(pool.size());
    return QString(pool[i % n]) + pool[(i / n) % n] + pool[(i / (n * n)) % n] + QStringLiteral("型号%1").arg(i);
}

} // namespace orvia::bench
