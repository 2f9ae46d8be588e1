// Declared properties by name, PropertyChanged and creation with a
// defaulted property against GObject, through libYCore.so.
#include "bench/property_pairs.h"
