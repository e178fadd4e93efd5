// The parser package's modules import each other without file extensions, which Node's own module
// loader refuses: this hook tries ".js" and "/index.js" after such a relative import.
export async function resolve(specifier, context, next) {
    try {
        return await next(specifier, context);
    } catch (error) {
        if (!specifier.startsWith('.')) {
            throw error;
        }
        for (const suffix of ['.js', '/index.js']) {
            try {
                return await next(specifier + suffix, context);
            } catch {
                // the next form
            }
        }
        throw error;
    }
}
