#include "bank.h"

namespace bankgen {

bool writeRibbonPart(const Bank &)
{
    return true;
}

}  // namespace bankgen
