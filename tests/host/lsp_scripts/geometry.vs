// Shapes' measures, included by shapes.vs.
double area(double radius) { return 3.14159 * radius * radius; }
