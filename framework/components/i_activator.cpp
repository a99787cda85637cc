/*
 * Gives the interface's virtual destructor its definition outside the header.
 */
#include "framework/components/i_activator.h"

namespace Vorn {

IActivator::~IActivator() = default;

}  // namespace Vorn
