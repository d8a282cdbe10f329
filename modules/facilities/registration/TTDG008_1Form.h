#pragma once
// "添加设施窗": a numbered series of facilities for a registration bill, each
// named by a prefix and its zero-padded number, with its short name and the
// count of its use numbers (one for a kind without use numbers). A name a
// stored facility holds already is skipped and told. Nothing is written.

#include "framework/forms/TvqDialog.h"

#include <vector>

class QLabel;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::facilities {

class TTDG008_1Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDG008_1Form(QWidget* parent = nullptr);

    struct Line {
        QString node, name, code;
        int count = 1;
    };
    // The node the facilities go under (a class, or "Kind" and a kind number).
    void SetNode(const QString& node);
    // "确定": checks and makes the series; an empty text, else the refusal shown (the window stays open).
    QString Generate();
    const std::vector<Line>& Series() const { return m_series; }
    // One line per name skipped.
    const QString& Refusals() const { return m_refusals; }

    TvqLookUpComboBox2* Node() const { return m_node; }
    QLineEdit *From = nullptr, *To = nullptr, *Count = nullptr, *NamePrefix = nullptr, *Length = nullptr, *CodePrefix = nullptr;

private:
    void nodeChanged();
    TvqLookUpComboBox2* m_node = nullptr;
    QLabel* m_countLabel = nullptr;
    bool m_withNumbers = false;
    std::vector<Line> m_series;
    QString m_refusals;
};

} // namespace orvia::modules::facilities
