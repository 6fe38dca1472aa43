/*
 * Turns question codes and code lists into text, numbers and positions, and splits one
 * question-file line into its step count, optional picture name and requirement text. Lists are
 * read as fixed four-character slices, so codeAt and codes agree with codeCount.
 */
#include "session/questionline.h"

#include "base/vbtext.h"
#include "workspace/steprecord.h"

#include <algorithm>

namespace question {

QString codeText(int code)
{
    // Padding then cutting keeps only the last four digits, so 12345 gives "2345".
    return (QStringLiteral("0000") + QString::number(code)).right(4);
}

int codeCount(const QString &list)
{
    return int(list.size() / 4);
}

QString codeAt(const QString &list, int k)
{
    if (k < 1 || k > codeCount(list)) return {};
    return list.mid((k - 1) * 4, 4);
}

QStringList codes(const QString &list)
{
    QStringList out;
    const int n = codeCount(list);
    out.reserve(n);
    for (int k = 1; k <= n; ++k) out.append(list.mid((k - 1) * 4, 4));
    return out;
}

int16_t codeNumber(const QString &code)
{
    return vb::fieldInt(code);
}

int numberInUnit(int code)
{
    // 1200 gives 0, raised to 1, so question 00 reads as the first; 1207 gives 7, and a negative
    // code also gives 1.
    return std::max(code % 100, 1);
}

}  // namespace question

int QuestionLine::stepCountOf(const QString &line)
{
    return std::max(0, int(vb::fieldInt(vb::Mid(line, 5, 2))));
}

QuestionLine QuestionLine::parse(const QString &line)
{
    QuestionLine q;
    q.stepCount = stepCountOf(line);
    if (vb::Mid(line, 7, 7) == u"picture") {
        q.hasPicture = true;
        // The name becomes part of a path: only a plain picture code will do.
        q.picture = vb::Mid(line, 14, 6);
        // hasPicture stays true and the text still starts at character 20 even when the name is
        // refused.
        if (!vb::isPictureCode(q.picture)) q.picture.clear();
        q.text = vb::Mid(line, 20);
    } else {
        q.text = vb::Mid(line, 7);
    }
    return q;
}
