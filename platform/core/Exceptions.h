#pragma once
// The exception family that every layer raises. Messages are shown to users,
// so they are kept as QString (UTF-8 inside) and what() gives the UTF-8 bytes.

#include <QString>
#include <QByteArray>
#include <exception>

namespace orvia {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define ORVIA_EXCEPTION(Name, Base)                      \
    class Name : public Base {                           \
    public:                                              \
        using Base::Base;                                \
    };

// A silent abort: stops the current operation without a message box.
ORVIA_EXCEPTION(EAbort, Exception)
// A value that does not convert to the wanted type ("abc" as an integer).
ORVIA_EXCEPTION(EConvertError, Exception)
// A variant used as a type it cannot be read as.
ORVIA_EXCEPTION(EVariantError, Exception)
// Reading or writing past the end of a stream or a block.
ORVIA_EXCEPTION(EStreamError, Exception)
ORVIA_EXCEPTION(EReadError, EStreamError)
ORVIA_EXCEPTION(EWriteError, EStreamError)
// Bytes that do not form what they claim to be (a message, a file, a packet).
ORVIA_EXCEPTION(EFormatError, Exception)
// Errors of datasets, fields and the database layer.
ORVIA_EXCEPTION(EDatabaseError, Exception)
// An index or position outside a list.
ORVIA_EXCEPTION(EListError, Exception)

} // namespace orvia
