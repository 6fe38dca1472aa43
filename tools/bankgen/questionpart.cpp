#include "bank.h"

namespace bankgen {

bool writeQuestionPart(const Bank &)
{
    return true;
}

}  // namespace bankgen
