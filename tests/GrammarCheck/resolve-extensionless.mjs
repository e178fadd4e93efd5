// The parser package's modules import each other without file extensions, which Node's own module
// loader refuses: this hook tries ".js" and "/index.js" after such a relative import. Its files are
// ES modules in a package that does not say so, which only newer Node versions detect by themselves.
const parserPackage = '/node_modules/dt-sql-parser/';

export async function resolve(specifier, context, next) {
    const found = await resolveWithSuffix(specifier, context, next);
    return found.url.includes(parserPackage) && found.url.endsWith('.js') ? { ...found, format: 'module' } : found;
}

async function resolveWithSuffix(specifier, context, next) {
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
