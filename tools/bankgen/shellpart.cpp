#include "bank.h"

namespace bankgen {

bool writeShellPart(const Bank &)
{
    return true;
}

}  // namespace bankgen
