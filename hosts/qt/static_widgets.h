// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of static controls: a text, an icon, a frame or a filled rectangle. All are
// transparent where they draw nothing, so the dialog's canvas shows through.
#pragma once

#include <QImage>
#include <QWidget>

class StaticText : public QWidget {
  public:
    StaticText(Qt::Alignment alignment, QWidget* parent);
    // True when the text changed.
    bool set_text(const QString& text);
    const QString& text() const { return text_; }
    // A text control breaks its lines at words when it is two lines high or more; a
    // one-line control that cannot hold its text ends it with an ellipsis.
    bool wraps() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Alignment alignment_;
    QString text_;
};

class StaticIcon : public QWidget {
  public:
    StaticIcon(QImage icon, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage icon_;
};

class StaticFrame : public QWidget {
  public:
    StaticFrame(bool filled, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool filled_;
};
