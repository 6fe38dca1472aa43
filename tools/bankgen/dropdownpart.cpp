#include "bank.h"

namespace bankgen {

bool writeDropdownPart(const Bank &)
{
    return true;
}

}  // namespace bankgen
