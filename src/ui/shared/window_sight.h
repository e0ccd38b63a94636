#pragma once

#include <QObject>

class QWindow;

namespace orvanta {

// Whether anyone can see the window: shown, not minimised and exposed (the platform may say a
// covered window is not). The screens' models follow it: while the window is unseen they do no
// work that only feeds the screen, and they catch up at once when it is seen again.
class WindowSight : public QObject {
    Q_OBJECT

public:
    explicit WindowSight(QObject* parent = nullptr) : QObject(parent) {}

    bool seen() const { return _seen; }
    void setSeen(bool seen);

    // Keeps `seen` in step with the window's visibility and exposure until either is destroyed.
    void follow(QWindow& window);

signals:
    void seenChanged(bool seen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _look(const QWindow& window);

    bool _seen = true;
};

}  // namespace orvanta
