#pragma once
// The edit box for amounts and numbers: only text that reads as a number
// stays, decimals beyond Decimal are cut while typing (never rounded), the
// value is an exact amount of four decimals, a grey prompt shows while the
// box is empty and unfocused, and a bound field in edit or insert state
// receives the value.

#include "platform/core/Currency.h"
#include "platform/ui/DBControls.h"

namespace orvia {

class TVQNumEdit : public DataAware<TEdit> {
    Q_OBJECT
public:
    explicit TVQNumEdit(QWidget* parent = nullptr);

    int Decimal() const { return m_decimal; }
    void SetDecimal(int decimals); // clamped to 0..4
    Currency value() const { return m_value; }
    void SetValue(Currency value);
    QString NullText() const { return m_nullText; }
    void SetNullText(const QString& text);

    // The text with its decimals beyond `decimals` cut off.
    static QString cutDecimals(const QString& text, int decimals);
    // Whether the text reads as an amount; the amount when it does.
    static std::optional<Currency> parseAmount(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void textChangedByUser();
    void takeSnapshot();
    void writeField();

    int m_decimal = 4;
    Currency m_value;
    QString m_nullText = QStringLiteral("请输入数字");
    QString m_lastValid;
    bool m_changing = false;
};

} // namespace orvia
