#pragma once

#include <QWidget>

class QLabel;

namespace touch {
class GlyphButton;
}

namespace customers {

// One line of the caller-ID server: a square in the line's colour with its number, a key while the line is
// taken, and the button that shows the caller and claims the line; pressed while this station holds it.
class CallerIdLineTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 184;
    static constexpr int kHeight = 48;

    explicit CallerIdLineTile(QWidget* parent = nullptr);

    // Numbers the tile and shows it.
    void SetLineNumber(int line);
    int LineNumber() const; // 0 while unnumbered
    QString LineCaption() const;
    void SetLineCaption(const QString& text);
    // The server's view of the line: a caller-ID row's name, phone and status.
    void UpdateStatus(const QString& name, const QString& phone, int status);
    void SetLineStatus(int status);

    bool Pressed() const;
    void SetPressed(bool pressed);
    bool KeyShown() const;
    QColor StatusColor() const;

    QWidget* ShapeStatus = nullptr;
    QLabel* labLineNumber = nullptr;
    QLabel* imageKey = nullptr;
    touch::GlyphButton* btnLine = nullptr;

signals:
    // A tap on the button, after it has toggled.
    void LineTapped(int line);

private:
    QColor m_statusColor = Qt::white;
};

} // namespace customers
