#include "app/grids/result_services.h"

ResultGridServicesRecord& ResultGridServices() {
  static ResultGridServicesRecord services;
  return services;
}
