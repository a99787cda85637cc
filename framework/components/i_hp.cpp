#include "framework/components/i_hp.h"

namespace Vorn {

IHP::~IHP() = default;

}  // namespace Vorn
